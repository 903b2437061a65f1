/*
 * Builds a fresh result on each call from two sources: the root's free area, and the rectangles
 * the active screen adds for its controls. World corners first go into the root's local units,
 * then everything becomes viewport fractions. Without a root or an active screen it returns early
 * with what it has so far.
 */
#include "game/ui/FieldArea.h"

#include <algorithm>

#include "game/ui/GUIManager.h"
#include "game/ui/ScreenBase.h"
#include "platform/widgets/UIRoot.h"

namespace game {

FieldArea CurrentFieldArea() {
  FieldArea area;
  const widgets::UIRoot* root = widgets::UIRoot::instance.Get();
  if (!root) return area;
  // With a visible width of 800, x = -400 becomes 0 and x = 200 becomes 0.75.
  const host::Vec2 visible = root->VisibleSize();
  // The root's units have the screen's centre at 0, 0.
  auto toViewport = [&](host::Vec2 p) { return host::Vec2{p.x / visible.x + 0.5f, p.y / visible.y + 0.5f}; };
  const widgets::UIRoot::Area free = root->FreeArea();
  area.visible = {toViewport(free.min), toViewport(free.max)};

  const GUIManager* gui = GUIManager::instance.Get();
  const ScreenBase* screen = gui ? gui->activeScreen.Get() : nullptr;
  if (!screen) return area;
  std::vector<widgets::WorldRect> rects;
  screen->AddFieldBlocks(rects);
  for (const widgets::WorldRect& r : rects) {
    host::Vec3 a = root->Object().InverseTransformPoint(r.min),
               b = root->Object().InverseTransformPoint(r.max);
    // The transform may swap the corners along an axis, so min and max are taken again.
    host::Vec2 lo = toViewport({std::min(a.x, b.x), std::min(a.y, b.y)});
    host::Vec2 hi = toViewport({std::max(a.x, b.x), std::max(a.y, b.y)});
    ScreenRect blocked{lo, hi};
    if (!blocked.Empty()) area.blocked.push_back(blocked);
  }
  return area;
}

}  // namespace game
