/*
 * Works out where a widget lies and how opaque it is, and puts both into the draw item a widget
 * starts from. BaseItem takes the rectangle from GetWorldRect, has the DrawContext turn it into
 * pixels, and sets the alpha from FinalAlpha. Positions and alphas are computed on each call, not
 * stored.
 */
#include "platform/widgets/Widget.h"

#include <algorithm>
#include <cmath>

#include "platform/host/Camera.h"
#include "platform/host/Collider.h"
#include "platform/host/SceneObject.h"
#include "platform/widgets/Layout.h"

namespace widgets {

PixelRect DrawContext::ToPixels(const WorldRect& r) const {
  host::Vec3 a = camera->WorldToScreen(r.min);
  host::Vec3 b = camera->WorldToScreen(r.max);
  float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
  // The y is counted from the top of the screen: at a height of 720, a top edge at 700 gives y =
  // 20.
  return {left, static_cast<float>(screenHeight) - top, right - left, top - bottom};
}

WorldRect Widget::GetWorldRect() const {
  const host::SceneObject& o = Object();
  host::Vec2 lo = LocalMin(), hi = LocalMax();
  host::Vec3 a = o.TransformPoint({lo.x, lo.y, 0});
  host::Vec3 b = o.TransformPoint({hi.x, hi.y, 0});
  return {{std::min(a.x, b.x), std::min(a.y, b.y), a.z}, {std::max(a.x, b.x), std::max(a.y, b.y), a.z}};
}

Panel* Widget::GetPanel() const {
  return Object().GetComponentInParent<Panel>();
}

float Widget::FinalAlpha() const {
  float alpha = color.a;
  // The walk starts at the widget's own object, so a panel beside the widget counts too.
  for (const host::SceneObject* o = &Object(); o; o = o->Parent())
    if (auto* p = o->GetComponent<Panel>()) alpha *= p->alpha;
  return alpha;
}

void Widget::FitCollider() const {
  auto* box = Object().GetComponent<host::BoxCollider>();
  if (!box) return;
  host::Vec2 lo = LocalMin(), hi = LocalMax();
  box->center = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, 0};
  // A widget has no thickness, so the box keeps its own z size, raised to 1 if smaller.
  box->size = {hi.x - lo.x, hi.y - lo.y, std::max(box->size.z, 1.0f)};
}

void Widget::AddDrawItems(const DrawContext&, std::vector<DrawItem>&) const {}

DrawItem Widget::BaseItem(const DrawContext& context, DrawKind kind) const {
  DrawItem item;
  item.kind = kind;
  item.rect = context.ToPixels(GetWorldRect());
  item.color = color;
  item.color.a = std::clamp(FinalAlpha(), 0.0f, 1.0f);
  return item;
}

void Panel::Refresh() {
  for (Grid* g : Object().GetComponentsInChildren<Grid>(false)) g->Reposition();
  for (Table* t : Object().GetComponentsInChildren<Table>(false)) t->Reposition();
}

}  // namespace widgets
