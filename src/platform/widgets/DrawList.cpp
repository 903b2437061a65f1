/*
 * Flattens the scene tree into painting order for one camera. WalkInterface goes depth first
 * through the active objects, handing down the nearest enabled Panel and a running tree number.
 * BuildDrawList collects each widget's items during that walk, then sorts them as whole runs by
 * KeyOf, so the items of one widget stay together in the order it added them.
 */
#include "platform/widgets/DrawList.h"

#include <algorithm>
#include <utility>

#include "platform/host/Camera.h"
#include "platform/host/Layers.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/SortKey.h"
#include "platform/widgets/Widget.h"

namespace widgets {

void WalkInterface(const host::Runtime& runtime, unsigned layerMask,
                   const std::function<void(host::SceneObject&, const Panel*, int)>& visit) {
  int tree = 0;
  auto walk = [&](auto& self, host::SceneObject& o, const Panel* panel) -> void {
    // Nothing on these layers below: the panels there order nothing that is visited.
    if (!o.ActiveSelf() || !(o.LayersBelow() & layerMask)) return;
    // Chosen before the visit, so a panel also governs widgets on its own object. A nested panel
    // replaces the outer one; their depths are not added.
    if (auto* p = o.GetComponent<Panel>(); p && p->Enabled()) panel = p;
    // Objects on other layers use up no number, but their children are still walked.
    if (host::Layers::Mask(o.Layer()) & layerMask) visit(o, panel, tree++);
    for (int i = 0; i < o.ChildCount(); ++i) self(self, *o.Child(i), panel);
  };
  for (host::SceneObject* top : runtime.TopLevelObjects()) walk(walk, *top, nullptr);
}

SortKey KeyOf(const Panel* panel, int widgetDepth, int tree) {
  // Widgets under no panel sort as if their panel had order 0 and depth 0.
  return {panel ? panel->sortingOrder : 0, panel ? panel->depth : 0, widgetDepth, tree};
}

std::vector<DrawItem> BuildDrawList(const host::Runtime& runtime, const host::Camera& camera) {
  DrawContext context;
  context.camera = &camera;
  context.screenHeight = runtime.Screen().height;
  // A screen 720 pixels high over a view 2 units high gives 360. The floor prevents division by
  // zero.
  context.pixelsPerWorldUnit =
      static_cast<float>(runtime.Screen().height) / std::max(camera.ViewHeight(), 1e-6f);

  // Every widget's items go into one list as they come; the sort orders runs of it.
  struct Run {
    SortKey key;
    size_t begin, end;
  };
  std::vector<Run> order;
  std::vector<DrawItem> items;
  WalkInterface(runtime, camera.cullingMask, [&](host::SceneObject& o, const Panel* panel, int tree) {
    for (auto& c : o.Components()) {
      auto* w = host::ComponentAs<const Widget>(c.get());
      if (!w || !w->Enabled()) continue;
      const size_t begin = items.size();
      w->AddDrawItems(context, items);
      // Only this widget's tail is filtered, so the indices of earlier runs stay valid.
      items.erase(std::remove_if(items.begin() + static_cast<ptrdiff_t>(begin), items.end(),
                                 [](const DrawItem& d) { return d.color.a <= 0.001f; }),
                  items.end());
      if (items.size() > begin) order.push_back({KeyOf(panel, w->depth, tree), begin, items.size()});
    }
  });
  // Widgets of equal depth on one object have equal keys; stability keeps them in component order.
  std::stable_sort(order.begin(), order.end(), [](const Run& a, const Run& b) { return a.key < b.key; });
  std::vector<DrawItem> out;
  out.reserve(items.size());
  for (const Run& run : order)
    for (size_t i = run.begin; i < run.end; ++i) out.push_back(std::move(items[i]));
  return out;
}

}  // namespace widgets
