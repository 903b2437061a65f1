// A dark layer over the whole interface with one bright hole: the tutorial shows what to touch
// through it. The hole is a rectangle in world space (set from the target each frame by its
// owner) grown by `padding`, with rounded corners. Lit windows (things the step talks about) stay
// bright too, grown by `litPadding`. The mask draws only; it takes no touches.
#pragma once

#include "platform/widgets/Widget.h"

namespace widgets {

class HoleMask : public Widget {
 public:
  float padding = 12;       // interface units round the hole's target
  float cornerRadius = 18;  // interface units
  float litPadding = 8;     // interface units round a lit window
  bool hasHole = false;
  WorldRect hole;
  std::vector<WorldRect> lit;  // world space, as the hole

  void SetHole(const WorldRect& rect) {
    hole = rect;
    hasHole = true;
  }
  void ClearHole() {
    hasHole = false;
    lit.clear();
  }
  // The hole as it is drawn, padding included, in world space.
  WorldRect PaddedHole() const;

  void AddDrawItems(const DrawContext& context, std::vector<DrawItem>& out) const override;
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<HoleMask>(*this); }

  template <class V>
  void describe(V& v) {
    Widget::describe(v);
    v("padding", padding);
    v("cornerRadius", cornerRadius);
    v("litPadding", litPadding);
  }
};

}  // namespace widgets
