// Keeps the health bars of the battle screen readable: on the container of the bars, it sizes
// every bar with the camera's zoom (a fixed share of a column's width, within a readable range)
// and lifts a bar that would touch another above it, so bars of neighbouring units never run
// into one long bar. It moves and scales each bar's drawn part, not the anchor that follows
// the unit, so following and laying out never undo each other.
#pragma once

#include "platform/host/Behaviour.h"
#include "platform/host/Routine.h"

namespace game {

class UIHealthBarLayout : public host::Behaviour {
 public:
  float worldWidth = 0.8f;  // a bar's width in world units on the field, zoom permitting
  float minWidth = 36;      // interface units: the readable range of a bar's width
  float maxWidth = 72;
  float gap = 3;  // interface units kept between two bars

  // Lays the active bars out for the camera as it stands now.
  void Layout();

  std::unique_ptr<host::Component> Copy() const override {
    return std::make_unique<UIHealthBarLayout>(*this);
  }

  template <class V>
  void describe(V& v) {
    v("worldWidth", worldWidth);
    v("minWidth", minWidth);
    v("maxWidth", maxWidth);
    v("gap", gap);
  }

 protected:
  // Each frame after every tick, as the anchors follow their units.
  void OnEnabled() override;
  void OnDisabled() override { StopRoutine(laying_); }

 private:
  host::Routine LayoutEachFrame();
  host::RoutineHandle laying_;
};

}  // namespace game
