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

// The widest and tallest widget of the bar's drawn part, unscaled.
host::Vec2 TemplateSize(const host::SceneObject& drawn) {
  host::Vec2 size;
  for (const widgets::Widget* w : drawn.GetComponentsInChildren<widgets::Widget>(true))
    size = {std::max(size.x, w->size.x), std::max(size.y, w->size.y)};
  return size;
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
  host::Vec2 size;
  for (host::SceneObject* item : Object().Children()) {
    UIHealthBar* bar = item->GetComponent<UIHealthBar>();
    const Unit* unit = bar ? bar->Character() : nullptr;
    widgets::ProgressBar* progress = bar ? bar->progressBar.Get(*item) : nullptr;
    if (!item->ActiveSelf() || !unit || !progress) continue;
    const auto* follow = item->GetComponent<UIFollowTarget>();
    const host::Vec3 world = unit->Object().Position() + (follow ? follow->offset : host::Vec3{});
    const host::Vec3 at = Object().InverseTransformPoint(gui->GetUIPosByWorldPos(world));
    bars.push_back({&progress->Object(), {at.x, at.y}});
    if (size.x <= 0) size = TemplateSize(progress->Object());
  }
  if (bars.empty() || size.x <= 0) return;

  // Interface units per world unit on the field, as the camera zooms.
  const float perWorld = root->VisibleSize().y / cam->ViewHeight();
  const float width = std::clamp(worldWidth * perWorld, minWidth, std::max(minWidth, maxWidth));
  const float scale = width / size.x;
  const host::Vec2 half = size * (scale * 0.5f);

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
        const float above = o.y + 2 * half.y + gap;
        if (std::fabs(b.anchor.x - o.anchor.x) < 2 * half.x + gap &&
            std::fabs(b.y - o.y) < 2 * half.y + gap && above > b.y) {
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
