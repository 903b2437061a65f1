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
    if (auto* p = o.GetComponent<Panel>(); p && p->Enabled()) panel = p;
    if (host::Layers::Mask(o.Layer()) & layerMask) visit(o, panel, tree++);
    for (int i = 0; i < o.ChildCount(); ++i) self(self, *o.Child(i), panel);
  };
  for (host::SceneObject* top : runtime.TopLevelObjects()) walk(walk, *top, nullptr);
}

SortKey KeyOf(const Panel* panel, int widgetDepth, int tree) {
  return {panel ? panel->sortingOrder : 0, panel ? panel->depth : 0, widgetDepth, tree};
}

std::vector<DrawItem> BuildDrawList(const host::Runtime& runtime, const host::Camera& camera) {
  DrawContext context;
  context.camera = &camera;
  context.screenHeight = runtime.Screen().height;
  context.pixelsPerWorldUnit =
      static_cast<float>(runtime.Screen().height) / std::max(camera.ViewHeight(), 1e-6f);

  std::vector<std::pair<SortKey, size_t>> order;
  std::vector<std::vector<DrawItem>> parts;
  std::vector<DrawItem> scratch;
  WalkInterface(runtime, camera.cullingMask, [&](host::SceneObject& o, const Panel* panel, int tree) {
    for (auto& c : o.Components()) {
      auto* w = host::ComponentAs<const Widget>(c.get());
      if (!w || !w->Enabled()) continue;
      scratch.clear();
      w->AddDrawItems(context, scratch);
      std::erase_if(scratch, [](const DrawItem& d) { return d.color.a <= 0.001f; });
      if (scratch.empty()) continue;
      order.push_back({KeyOf(panel, w->depth, tree), parts.size()});
      parts.push_back(std::move(scratch));
      scratch = {};
    }
  });
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<DrawItem> out;
  for (auto& [key, index] : order)
    for (DrawItem& d : parts[index]) out.push_back(std::move(d));
  return out;
}

}  // namespace widgets
