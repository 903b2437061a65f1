#include "game/ui/PopupPlacement.h"

#include <algorithm>
#include <limits>

#include "platform/host/SceneObject.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/Widget.h"

namespace game {
namespace {

struct Box {
  host::Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  host::Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  bool Empty() const { return min.x > max.x || min.y > max.y; }
  void Add(host::Vec3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
};

bool InBackdrop(const host::SceneObject& popup, const host::SceneObject* o) {
  for (; o && o != &popup; o = o->Parent())
    if (o->Parent() == &popup && o->Name() == "BlackSprite") return true;
  return false;
}

// What the popup shows, in its own units (so the same whatever it was fitted to last time).
Box Content(const host::SceneObject& popup) {
  Box box;
  for (const widgets::Widget* w : popup.GetComponentsInChildren<widgets::Widget>(false)) {
    if (!w->Enabled() || InBackdrop(popup, &w->Object())) continue;
    const widgets::WorldRect r = w->GetWorldRect();
    box.Add(popup.InverseTransformPoint(r.min));
    box.Add(popup.InverseTransformPoint(r.max));
  }
  return box;
}

// Less than this (interface units) is the rounding of undoing last frame's fit, not a popup
// that pokes out.
constexpr float kSlack = 0.01f;

// Moves [lo, hi] by as little as puts it inside [from, to] (it is no longer than that).
float Shift(float lo, float hi, float from, float to) {
  if (hi > to + kSlack) return to - hi;
  if (lo < from - kSlack) return from - lo;
  return 0;
}

}  // namespace

void FitPopup(host::SceneObject& popup, const widgets::UIRoot& root) {
  host::SceneObject* container = popup.Parent();
  const Box content = Content(popup);
  if (!container || content.Empty()) return;
  // The free area, less the margin, in the container's units, where the popup's place is set.
  const widgets::UIRoot::Area freeArea = root.FreeArea();
  auto toContainer = [&](host::Vec2 p) {
    return container->InverseTransformPoint(root.Object().TransformPoint({p.x, p.y, 0}));
  };
  Box area;
  area.Add(toContainer({freeArea.min.x + POPUP_MARGIN, freeArea.min.y + POPUP_MARGIN}));
  area.Add(toContainer({freeArea.max.x - POPUP_MARGIN, freeArea.max.y - POPUP_MARGIN}));
  if (area.Empty()) return;

  const host::Vec2 size = content.max - content.min;
  const host::Vec2 room = area.max - area.min;
  float scale = 1;
  if (size.x > room.x + kSlack) scale = std::min(scale, room.x / size.x);
  if (size.y > room.y + kSlack) scale = std::min(scale, room.y / size.y);
  const host::Vec2 lo = content.min * scale, hi = content.max * scale;
  const float z = popup.LocalPosition().z;
  popup.SetLocalScale({scale, scale, 1});
  popup.SetLocalPosition(
      {Shift(lo.x, hi.x, area.min.x, area.max.x), Shift(lo.y, hi.y, area.min.y, area.max.y), z});
}

}  // namespace game
