// Frames the battlefield camera at level start: the whole field, with room over it for the
// units and their bars, as large as it goes in the part of the screen the interface leaves free
// (below the advert banner, above the unit bar and its raised icon, beside the buttons), at the
// designer's pitch and yaw. It frames again when the window changes shape, and when the free
// area changes (a banner that loads late) while the camera is still where it put it; a camera
// the player or the tutorial has moved stays theirs until the window changes.
//
// The touch input's zoom limits are the designer's for a bare landscape window; they scale by
// Zoom(), and the pan rectangle takes in the framed view, so the first drag does not jump.
#pragma once

#include "game/levels/CameraFraming.h"
#include "game/map/HexagonMap.h"
#include "platform/host/Behaviour.h"
#include "platform/host/Camera.h"
#include "platform/touch/TouchInputController.h"

namespace game {

class BattleCameraFraming : public host::Behaviour {
 public:
  // Kept clear around the field: a fraction of the screen height.
  static constexpr float MARGIN = 0.02f;
  // World units over a column top that still show: a unit standing there and the bar over it.
  static constexpr float HEADROOM = 2.0f;

  CameraValues values;        // the level's camera
  touch::TouchValues touch;   // the level's touch limits, before framing
  host::Ref<HexagonMap> map;  // the field framed
  host::Ref<touch::TouchInputController> touchInput;

  // The framed size over the designed one (1 when nothing was framed yet).
  float Zoom() const { return zoom_; }
  // Frames the camera on this object now.
  void Frame();
  // The box in the camera's view plane that must show (the camera's rotation must be set).
  ViewBox FieldBox() const;

  std::unique_ptr<host::Component> Copy() const override {
    return std::make_unique<BattleCameraFraming>(*this);
  }

 protected:
  void OnFirstFrame() override { Frame(); }
  void OnTick() override;
  bool TickWaits() const override;

 private:
  host::Camera* Cam() const { return Object().GetComponent<host::Camera>(); }
  bool ScreenChanged() const;
  // Position and size as Frame left them.
  bool Untouched() const;

  float zoom_ = 1;
  host::ScreenSize screen_{0, 0};
  FieldArea seen_;  // the free area at the last tick
  host::Vec3 framedPosition_;
  float framedSize_ = 0;
};

}  // namespace game
