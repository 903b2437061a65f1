/*
 * Works out where an anchored object belongs on the visible interface and moves it there, on
 * enabling and again each tick. Apply resizes a stretched widget before placing it, while
 * PinnedPosition computes the same stretched size for itself, so its answer also holds for a
 * hidden object. Without an interface root nothing is moved, reserved or released.
 */
#include "platform/widgets/Anchor.h"

#include <cmath>
#include <optional>

#include "platform/host/SceneObject.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/Widget.h"

namespace widgets {

void Anchor::Apply() {
  UIRoot* root = UIRoot::instance.Get();
  if (!root || !IsActiveAndEnabled()) return;
  host::SceneObject& o = Object();
  if (auto* w = o.GetComponent<Widget>()) {
    host::Vec2 visible = root->VisibleSize();
    // A visible width of 1280 with margin.x 20 gives 1240.
    if (stretchWidth) w->size.x = visible.x - 2 * margin.x;
    if (stretchHeight) w->size.y = visible.y - 2 * margin.y;
    w->FitCollider();
  }
  if (std::optional<host::Vec3> world = PinnedPosition()) o.SetPosition(*world);
}

std::optional<host::Vec3> Anchor::PinnedPosition() const {
  UIRoot* root = UIRoot::instance.Get();
  if (!root) return std::nullopt;
  host::SceneObject& rootObj = root->Object();
  host::Vec2 visible = root->VisibleSize();
  // Relies on Side listing three per row from the bottom left: TopLeft is 6, so fx is -1 and fy is
  // 1. Reordering the enum would misplace widgets.
  int s = static_cast<int>(side);
  float fx = static_cast<float>(s % 3) - 1;  // -1 left, 0 centre, 1 right
  float fy = static_cast<float>(s / 3) - 1;  // -1 bottom, 0 middle, 1 top
  // In the root's units: the point of the screen this widget is pinned to.
  const float inset = reservesEdge || fy == 0 ? 0 : root->EdgeInset(fy > 0 ? Edge::Top : Edge::Bottom);
  // At an edge the offset points inward: Right with width 1280 and offset.x 20 gives 640 - 20 =
  // 620. On a centred axis it is added as it stands.
  host::Vec3 local{fx * visible.x * 0.5f + offset.x * (fx == 0 ? 1 : -fx),
                   fy * visible.y * 0.5f + (offset.y + inset) * (fy == 0 ? 1 : -fy), 0};
  const host::SceneObject& o = Object();
  if (const auto* w = o.GetComponent<Widget>()) {
    host::Vec2 size = w->size;
    if (stretchWidth) size.x = visible.x - 2 * margin.x;
    if (stretchHeight) size.y = visible.y - 2 * margin.y;
    // The widget's own edge goes to the screen's edge.
    local.x -= fx * ((fx > 0 ? 1 - w->pivot.x : w->pivot.x) * size.x) * std::abs(fx);
    // A widget 100 high with pivot.y 0.5 moves down 50 at the top edge and up 50 at the bottom; in
    // the middle row the pivot itself stays on the point.
    local.y -= fy * ((fy > 0 ? 1 - w->pivot.y : w->pivot.y) * size.y) * std::abs(fy);
    // Stretching replaces the position the side gave on this axis: with pivot.x 0 and width 1240
    // the pivot goes to -620, which centres the widget before offset.x.
    if (stretchWidth) local.x = (0.5f - w->pivot.x) * -size.x + offset.x;
    if (stretchHeight) local.y = (0.5f - w->pivot.y) * -size.y + offset.y;
  }
  host::Vec3 world = rootObj.TransformPoint(local);
  // Keeps the object's own depth; only x and y are pinned.
  world.z = o.Position().z;
  return world;
}

std::optional<Edge> Anchor::ReservedEdge() const {
  if (!reservesEdge) return std::nullopt;
  if (side == Side::TopLeft || side == Side::Top || side == Side::TopRight) return Edge::Top;
  if (side == Side::BottomLeft || side == Side::Bottom || side == Side::BottomRight) return Edge::Bottom;
  return std::nullopt;
}

void Anchor::OnEnabled() {
  if (UIRoot* root = UIRoot::instance.Get(); root && reservesEdge) root->Reserve(*this);
  Apply();
}

void Anchor::OnDisabled() {
  // Does not look at reservesEdge, which may have changed since OnEnabled.
  if (UIRoot* root = UIRoot::instance.Get()) root->Release(*this);
}

}  // namespace widgets
