// The base of everything the interface draws: a rectangle of `size` interface units placed on
// its object by `pivot` (0,0 bottom left, 1,1 top right), a colour and a depth that orders it
// within its panel. Widgets live on host objects, so find-by-path, activation, pools and tweens
// treat them as any other object; an inactive object or a disabled widget draws nothing.
#pragma once

#include <memory>
#include <vector>

#include "platform/host/Behaviour.h"
#include "platform/host/Math.h"
#include "platform/host/Tween.h"
#include "platform/widgets/DrawList.h"

namespace widgets {

class Panel;

// A widget's rectangle in world space (the interface root's units): bottom left and top right.
struct WorldRect {
  host::Vec3 min, max;
  host::Vec3 Center() const { return (min + max) * 0.5f; }
  bool Contains(host::Vec3 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// What a widget needs to turn itself into draw items.
struct DrawContext {
  const host::Camera* camera = nullptr;
  float pixelsPerWorldUnit = 1;  // screen pixels per world unit (the interface root is scaled)
  int screenHeight = 0;
  PixelRect ToPixels(const WorldRect& r) const;
};

// The widget layer's kind bits (see host::kinds).
namespace kinds {
inline constexpr std::uint32_t Widget = host::kinds::FirstFree;
inline constexpr std::uint32_t Panel = host::kinds::FirstFree << 1;
}  // namespace kinds

class Widget : public host::Behaviour, public host::AlphaTarget {
 public:
  using KindClass = Widget;
  static constexpr std::uint32_t kKind = kinds::Widget;
  Widget() { kinds_ |= kKind; }

  host::Vec2 size{100, 100};
  host::Vec2 pivot{0.5f, 0.5f};
  host::Color color = host::Color::White();
  int depth = 0;
  // Keeps a box collider on the same object sized to this widget (buttons, listeners, backdrops).
  bool fitCollider = true;

  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }

  // The rectangle in the object's own space, before its scale.
  host::Vec2 LocalMin() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
  host::Vec2 LocalMax() const { return {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}; }
  WorldRect GetWorldRect() const;
  // The nearest panel on this object or above it; nullptr when there is none.
  Panel* GetPanel() const;
  // The colour's alpha times the alpha of every panel above.
  float FinalAlpha() const;
  // Sizes the box collider on this object (if any) to the widget's rectangle.
  void FitCollider() const;

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<Widget>(*this); }

  // Adds what this widget shows; the base shows nothing.
  virtual void AddDrawItems(const DrawContext& context, std::vector<DrawItem>& out) const;

  template <class V>
  void describe(V& v) {
    v("size", size);
    v("pivot", pivot);
    v("color", color);
    v("depth", depth);
    v("fitCollider", fitCollider);
  }

 protected:
  // An item with this widget's pixel rect and final colour.
  DrawItem BaseItem(const DrawContext& context, DrawKind kind) const;
};

// Groups widgets for drawing and hit testing: every widget below a panel (up to the next panel)
// sorts by (sortingOrder, depth) of that panel first. Its alpha multiplies into everything below.
class Panel : public host::Behaviour, public host::AlphaTarget {
 public:
  using KindClass = Panel;
  static constexpr std::uint32_t kKind = kinds::Panel;
  Panel() { kinds_ |= kKind; }

  int depth = 0;
  int sortingOrder = 0;
  float alpha = 1;

  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
  // Asks for the widgets below to be laid out again (screens call it on a switch).
  void Refresh();

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<Panel>(*this); }

  template <class V>
  void describe(V& v) {
    v("depth", depth);
    v("sortingOrder", sortingOrder);
    v("alpha", alpha);
  }
};

}  // namespace widgets
