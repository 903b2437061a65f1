// Moves a camera by touch and mouse: drag to pan, pinch or the mouse wheel to zoom; and reports
// the moment a press turns into a drag, so that the battle can tell a drag from a tap.
//
// Gestures, all read from the host's input snapshot:
// - A press (the primary pointer going down) becomes a drag once the pointer is more than
//   `dragThreshold` pixels from where it went down (the threshold is given for a 720 px tall
//   screen and scales with the screen height). Below that the camera does not move, so a shaky
//   tap stays a tap. From then on the ground point that was under the press stays under the
//   pointer.
// - A second finger during a press pinches: the size follows the distance between the fingers
//   and the ground point under their midpoint stays under it. A pinch counts as a drag.
// - The wheel zooms about the ground point under the mouse, e^-zoomSpeed per notch away.
// Every move keeps the orthographic size within [minSize, maxSize] and the view centre (the
// ground point at the middle of the screen) within the pan rectangle.
//
// `OnDragStart(worldPos, isLongTap)` is raised once per press, when it becomes a drag or a pinch:
// worldPos is the ground point (y = 0) under the press as the camera stood then, isLongTap
// whether the press had been held longer than `longTapTime` (unscaled seconds) by then.
//
// The behaviour's enabled flag is the on/off switch. While off it neither pans, zooms nor
// reports, and switching it off forgets the press; a press that began while it was off is left
// alone until its release, even if the switch comes back on before. It should tick before the
// behaviours that read its event in the same frame (create it first), so a release that ends a
// drag is known as one.
#pragma once

#include <optional>

#include "platform/host/Behaviour.h"
#include "platform/host/Camera.h"
#include "platform/host/Event.h"
#include "platform/host/Handle.h"
#include "platform/host/Math.h"
#include "platform/records/Describe.h"

namespace touch {

// The values a designer sets, apart so that a level file can be read into them.
struct TouchValues {
  float minSize = 2;  // orthographic size limits (half the visible height, world units)
  float maxSize = 8;
  float zoomSpeed = 0.1f;     // one wheel notch away scales the size by e^-zoomSpeed
  float dragThreshold = 10;   // pixels on a 720 px tall screen
  float longTapTime = 0.5f;   // seconds held before moving that make the drag a long tap
  host::Vec2 panMin{-8, -8};  // the ground rectangle (x, z) the view centre stays in
  host::Vec2 panMax{8, 8};

  template <class V>
  void describe(V& v) {
    v("minSize", records::InRange(minSize, 0.5f, 100.0f));
    v("maxSize", records::InRange(maxSize, 0.5f, 100.0f));
    v("zoomSpeed", records::InRange(zoomSpeed, 0.0f, 10.0f));
    v("dragThreshold", records::InRange(dragThreshold, 0.0f, 1000.0f));
    v("longTapTime", records::InRange(longTapTime, 0.0f, 10.0f));
    v("panMin", panMin);
    v("panMax", panMax);
  }
};

class TouchInputController : public host::Behaviour, public TouchValues {
 public:
  static constexpr float kReferenceScreenHeight = 720;

  host::Ref<host::Camera> camera;  // the camera it drives; none: the runtime's main camera

  host::Event<host::Vec3, bool> OnDragStart;

  host::Camera* DrivenCamera() const;
  // A press it follows is down (not yet a drag, a drag, or a pinch).
  bool Pressed() const { return gesture_ != Gesture::None; }
  // The press it follows has become a drag or a pinch.
  bool Dragging() const { return gesture_ == Gesture::Drag || gesture_ == Gesture::Pinch; }
  // The threshold in pixels of the current screen.
  float DragThresholdPixels() const;

  // Where the ray through a screen point meets the ground (y = 0); none for a camera that looks
  // along the ground.
  static std::optional<host::Vec3> GroundPoint(const host::Camera& camera, host::Vec2 screen);

 protected:
  void OnTick() override;
  bool TickWaits() const override;
  void OnDisabled() override;

 private:
  enum class Gesture { None, Press, Drag, Pinch };

  void BeginPress(const host::Camera& cam, host::Vec2 screen);
  void ReportDragStart();
  void BeginPinch(const host::Camera& cam, host::Vec2 a, host::Vec2 b);
  void Pinch(host::Camera& cam, host::Vec2 a, host::Vec2 b);
  // Moves the camera along the ground so `anchor` comes under `screen`.
  void KeepUnder(host::Camera& cam, host::Vec3 anchor, host::Vec2 screen);
  void ZoomAbout(host::Camera& cam, host::Vec2 screen, float size);
  void ClampView(host::Camera& cam) const;

  Gesture gesture_ = Gesture::None;
  bool reported_ = false;  // OnDragStart raised for this press
  host::Vec2 pressScreen_;
  double pressTime_ = 0;                   // unscaled
  std::optional<host::Vec3> pressGround_;  // ground under the press when it went down
  host::Vec3 anchor_;  // ground point held under the pointer (drag) or the midpoint (pinch)
  bool haveAnchor_ = false;
  float pinchDistance_ = 0;  // pixels between the fingers when the pinch began
};

}  // namespace touch
