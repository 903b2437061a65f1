// The root of the interface: it survives scene loads and scales the interface so that the
// visible area is at least `minWidth` × `minHeight` units whatever the window (1280×720 units in
// a 1280×720 window, 720×1280 in a portrait one, the same units on a 1920×1080 screen). The whole
// interface spans two world units in height, so the interface camera (a child, orthographic size
// 1) sees it all and depth offsets of a few hundred units stay within a short ray.
#pragma once

#include <vector>

#include "platform/host/Behaviour.h"
#include "platform/host/Math.h"
#include "platform/widgets/Anchor.h"

namespace widgets {

class UIRoot : public host::Behaviour {
 public:
  float minWidth = 720;
  float minHeight = 720;

  static host::Ref<UIRoot> instance;  // the root of the run's interface

  // The visible interface in units, for the runtime's current screen.
  host::Vec2 VisibleSize() const;
  // Screen pixels per interface unit.
  float PixelsPerUnit() const;
  // Re-scales to the screen now (it does so every frame).
  void Fit();
  // Interface units kept clear along an edge by the strips that reserve it while they show.
  float EdgeInset(Edge edge) const;
  // The visible interface less the edges the strips reserve, in the root's units (the centre of
  // the screen at 0, 0): what the strips leave free.
  struct Area {
    host::Vec2 min, max;
  };
  Area FreeArea() const;
  void Reserve(Anchor& strip);
  void Release(Anchor& strip);

  std::unique_ptr<host::Component> Copy() const override {
    auto copy = std::make_unique<UIRoot>(*this);
    copy->strips_.clear();  // the copy's own strips register with it
    return copy;
  }

  template <class V>
  void describe(V& v) {
    v("minWidth", minWidth);
    v("minHeight", minHeight);
  }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnTick() override { Fit(); }
  void OnDestroyed() override;

 private:
  std::vector<host::Ref<Anchor>> strips_;
};

}  // namespace widgets
