/*
 * Turns the active widget tree into a flat list of items in painting order. WalkInterface visits
 * the objects, handing each its governing panel and a tree number; BuildDrawList collects each
 * widget's items as one run with a sort key, then sorts the runs and moves the items out in that
 * order. The focus ring joins as a run of its own, and high contrast alters text items as they are
 * collected.
 */
#include "platform/widgets/DrawList.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/host/Camera.h"
#include "platform/host/Layers.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/SortKey.h"
#include "platform/widgets/UIInput.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/Widget.h"

namespace widgets {

void WalkInterface(const host::Runtime& runtime, unsigned layerMask,
                   const std::function<void(host::SceneObject&, const Panel*, int)>& visit) {
  int tree = 0;
  auto walk = [&](auto& self, host::SceneObject& o, const Panel* panel) -> void {
    // Nothing on these layers below: the panels there order nothing that is visited.
    if (!o.ActiveSelf() || !(o.LayersBelow() & layerMask)) return;
    // The nearest enabled panel governs an object; a disabled one lets the outer panel through.
    if (auto* p = o.GetComponent<Panel>(); p && p->Enabled()) panel = p;
    // Only visited objects take a number, parents before children, so at equal depths a child is
    // painted over its parent.
    if (host::Layers::Mask(o.Layer()) & layerMask) visit(o, panel, tree++);
    for (int i = 0; i < o.ChildCount(); ++i) self(self, *o.Child(i), panel);
  };
  for (host::SceneObject* top : runtime.TopLevelObjects()) walk(walk, *top, nullptr);
}

// An object under no panel sorts as if its panel had order 0 and depth 0.
SortKey KeyOf(const Panel* panel, int widgetDepth, int tree) {
  return {panel ? panel->sortingOrder : 0, panel ? panel->depth : 0, widgetDepth, tree};
}

namespace {

// Every widget's items go into one list as they come; the sort orders runs of it.
struct Run {
  SortKey key;
  size_t begin, end;
};

void AddRing(const host::SceneObject& o, const Panel* panel, int tree, const DrawContext& context,
             std::vector<DrawItem>& items, std::vector<Run>& order) {
  const auto* w = o.GetComponent<Widget>();
  // A focused object without a Button, such as a plain FocusField, gets no ring here.
  if (!w || !o.GetComponent<Button>()) return;
  const UIRoot* root = UIRoot::instance.Get();
  const float perUnit = root ? root->PixelsPerUnit() : 1;
  const float gap = kFocusRingGap * perUnit;
  // Never thinner than 3 pixels: at 0.5 pixels per unit, 5 units would give only 2.5.
  const float width = std::max(3.0f, kFocusRingUnits * perUnit);
  DrawItem item;
  item.kind = DrawKind::Ring;
  item.rect = context.ToPixels(w->GetWorldRect());
  // The ring is drawn inside its rect, so the rect grows by gap and width on every side. At one
  // pixel per unit a 200×60 button gets 4 + 5 = 9 a side, a 218×78 rect, and a corner radius of
  // min(39, 20) = 20.
  item.rect = {item.rect.x - gap - width, item.rect.y - gap - width, item.rect.w + 2 * (gap + width),
               item.rect.h + 2 * (gap + width)};
  item.color = kFocusRingColor;
  item.outlineColor = kFocusRingEdge;
  item.thickness = width;
  item.radius = std::min(std::min(item.rect.w, item.rect.h) / 2, 4 * width);
  // The largest widget depth puts the ring over its own panel's widgets, while a higher panel
  // still covers it.
  order.push_back({KeyOf(panel, std::numeric_limits<int>::max(), tree), items.size(), items.size() + 1});
  items.push_back(std::move(item));
}

}  // namespace

void StrengthenText(DrawItem& item) {
  if (item.kind != DrawKind::Text) return;
  const host::Color c = item.color;
  constexpr host::Color kEdge{0.03f, 0.04f, 0.07f, 1};
  // An outline of 3 grows by (3 + 1) / 2 = 2 to 5; an outline of 1 becomes 2.
  if (item.outline > 0) {
    // A wider edge, and darker: the designer's tint of it kept as a trace.
    item.outline += std::max(1, (item.outline + 1) / 2);
    const host::Color o = item.outlineColor;
    item.outlineColor = {o.r * 0.35f, o.g * 0.35f, o.b * 0.35f, 1};
  } else if (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b > 0.5f) {
    // Light text without an edge stands on whatever is behind it: give it one.
    item.outline = std::max(2, item.fontSize / 12);
    item.outlineColor = kEdge;
  } else {
    // Dark text on a light panel: darker still.
    item.color = {c.r * 0.4f, c.g * 0.4f, c.b * 0.4f, c.a};
  }
}

std::vector<DrawItem> BuildDrawList(const host::Runtime& runtime, const host::Camera& camera) {
  DrawContext context;
  context.camera = &camera;
  context.screenHeight = runtime.Screen().height;
  context.pixelsPerWorldUnit =
      static_cast<float>(runtime.Screen().height) / std::max(camera.ViewHeight(), 1e-6f);

  std::vector<Run> order;
  std::vector<DrawItem> items;
  const host::SceneObject* ring = FocusRingTarget(runtime);
  const bool strongText = runtime.Settings().highContrast;
  WalkInterface(runtime, camera.cullingMask, [&](host::SceneObject& o, const Panel* panel, int tree) {
    if (&o == ring) AddRing(o, panel, tree, context, items, order);
    for (auto& c : o.Components()) {
      auto* w = host::ComponentAs<const Widget>(c.get());
      if (!w || !w->Enabled()) continue;
      const size_t begin = items.size();
      w->AddDrawItems(context, items);
      if (strongText)
        for (size_t i = begin; i < items.size(); ++i) StrengthenText(items[i]);
      // Drops invisible items from this widget's tail only, so the index ranges in earlier runs
      // stay right.
      items.erase(std::remove_if(items.begin() + static_cast<ptrdiff_t>(begin), items.end(),
                                 [](const DrawItem& d) { return d.color.a <= 0.001f; }),
                  items.end());
      if (items.size() > begin) order.push_back({KeyOf(panel, w->depth, tree), begin, items.size()});
    }
  });
  // Two widgets on one object can have equal keys; the stable sort keeps them in component order.
  std::stable_sort(order.begin(), order.end(), [](const Run& a, const Run& b) { return a.key < b.key; });
  std::vector<DrawItem> out;
  out.reserve(items.size());
  for (const Run& run : order)
    for (size_t i = run.begin; i < run.end; ++i) out.push_back(std::move(items[i]));
  return out;
}

}  // namespace widgets
