#include "game/hud/UIHealthBarLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/hud/UIFollowTarget.h"
#include "game/hud/UIHealthBar.h"
#include "game/ui/GUIManager.h"
#include "game/units/Unit.h"
#include "platform/host/Camera.h"
#include "platform/widgets/UIRoot.h"

namespace game {
namespace {

struct Placed {
  host::SceneObject* drawn;  // the bar's drawn part
  host::Vec2 anchor;         // where the bar's anchor stands, in the container's units
  float y = 0;               // where the bar goes
};

// The bar's drawn part, unscaled: the width of its widest widget (the bar itself, which the
// zoom sizes) and the rectangle all its widgets cover together (a side mark beside the bar
// included), which the spacing keeps apart.
struct Extent {
  float barWidth = 0;
  host::Vec2 span;
};

Extent TemplateExtent(const host::SceneObject& drawn) {
  Extent e;
  host::Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const widgets::Widget* w : drawn.GetComponentsInChildren<widgets::Widget>(true)) {
    e.barWidth = std::max(e.barWidth, w->size.x);
    const widgets::WorldRect r = w->GetWorldRect();
    for (host::Vec3 corner : {r.min, r.max}) {
      const host::Vec3 p = drawn.InverseTransformPoint(corner);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  }
  if (e.barWidth > 0) e.span = hi - lo;
  return e;
}

}  // namespace

void UIHealthBarLayout::OnEnabled() {
  StopRoutine(laying_);
  laying_ = StartRoutine(LayoutEachFrame());
}

host::Routine UIHealthBarLayout::LayoutEachFrame() {
  for (;;) {
    Layout();
    co_await host::NextFrame();
  }
}

void UIHealthBarLayout::Layout() {
  const GUIManager* gui = GUIManager::instance.Get();
  const widgets::UIRoot* root = widgets::UIRoot::instance.Get();
  const host::Camera* cam = GetRuntime().MainCamera();
  if (!gui || !root || !cam || cam->orthographicSize <= 0) return;

  std::vector<Placed> bars;
  Extent extent;
  for (host::SceneObject* item : Object().Children()) {
    UIHealthBar* bar = item->GetComponent<UIHealthBar>();
    const Unit* unit = bar ? bar->Character() : nullptr;
    widgets::ProgressBar* progress = bar ? bar->progressBar.Get(*item) : nullptr;
    if (!item->ActiveSelf() || !unit || !progress) continue;
    const auto* follow = item->GetComponent<UIFollowTarget>();
    const host::Vec3 world = unit->Object().Position() + (follow ? follow->offset : host::Vec3{});
    const host::Vec3 at = Object().InverseTransformPoint(gui->GetUIPosByWorldPos(world));
    bars.push_back({&progress->Object(), {at.x, at.y}});
    if (extent.barWidth <= 0) extent = TemplateExtent(progress->Object());
  }
  if (bars.empty() || extent.barWidth <= 0) return;

  // Interface units per world unit on the field, as the camera zooms.
  const float perWorld = root->VisibleSize().y / cam->ViewHeight();
  const float width = std::clamp(worldWidth * perWorld, minWidth, std::max(minWidth, maxWidth));
  const float scale = width / extent.barWidth;
  // Every bar has the same shape about its anchor, so two overlap when their anchors are closer
  // than the shape's span.
  const host::Vec2 span = extent.span * scale;

  // Nearest first (lowest on the screen): a bar farther back gives way upward.
  std::sort(bars.begin(), bars.end(), [](const Placed& a, const Placed& b) {
    return a.anchor.y != b.anchor.y ? a.anchor.y < b.anchor.y : a.anchor.x < b.anchor.x;
  });
  for (size_t i = 0; i < bars.size(); ++i) {
    Placed& b = bars[i];
    b.y = b.anchor.y;
    // Each lift puts it above one bar placed before and only ever raises it, so it ends; a bar
    // already that high (to the rounding) is clear of that one.
    for (bool moved = true; moved;) {
      moved = false;
      for (size_t j = 0; j < i; ++j) {
        const Placed& o = bars[j];
        const float above = o.y + span.y + gap;
        if (std::fabs(b.anchor.x - o.anchor.x) < span.x + gap && std::fabs(b.y - o.y) < span.y + gap &&
            above > b.y) {
          b.y = above;
          moved = true;
        }
      }
    }
    const float z = b.drawn->LocalPosition().z;
    b.drawn->SetLocalPosition({0, b.y - b.anchor.y, z});
    b.drawn->SetLocalScale({scale, scale, 1});
  }
}

}  // namespace game
