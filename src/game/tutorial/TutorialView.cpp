#include "game/tutorial/TutorialView.h"

#include <algorithm>
#include <cmath>

#include "game/battle/GameManager.h"
#include "game/units/Unit.h"
#include "platform/host/Runtime.h"

namespace game {
namespace {

// How far over a unit's feet its health bar rides, with the bar itself (world units).
constexpr float kHeadHeight = 1.5f;

void Grow(widgets::WorldRect& r, host::Vec3 p) {
  r.min.x = std::min(r.min.x, p.x);
  r.min.y = std::min(r.min.y, p.y);
  r.max.x = std::max(r.max.x, p.x);
  r.max.y = std::max(r.max.y, p.y);
}

widgets::WorldRect EmptyRect() {
  return {{INFINITY, INFINITY, 0}, {-INFINITY, -INFINITY, 0}};
}

}  // namespace

std::vector<host::Vec3> FightPoints(const host::Runtime&) {
  std::vector<host::Vec3> out;
  if (GameManager* gm = GameManager::instance.Get())
    for (Unit* u : gm->UnitsInScene()) {
      host::Vec3 feet = u->Object().Position();
      out.push_back(feet);
      out.push_back(feet + host::Vec3{0, kHeadHeight, 0});
    }
  return out;
}

std::vector<widgets::WorldRect> UnitsOnScreen(const host::Runtime& runtime, const host::Camera& camera) {
  std::vector<widgets::WorldRect> out;
  const std::vector<host::Vec3> points = FightPoints(runtime);
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    host::Vec3 feet = camera.WorldToScreen(points[i]), head = camera.WorldToScreen(points[i + 1]);
    // As wide as half its height: a figure with its weapon.
    const float half = std::abs(head.y - feet.y) / 4;
    widgets::WorldRect r = EmptyRect();
    Grow(r, {feet.x - half, feet.y, 0});
    Grow(r, {head.x + half, head.y, 0});
    out.push_back(r);
  }
  return out;
}

widgets::WorldRect DrawnRect(const host::SceneObject& object, const host::Camera& camera) {
  widgets::WorldRect out = EmptyRect();
  for (const widgets::Widget* w : object.GetComponentsInChildren<widgets::Widget>(false)) {
    if (!w->IsActiveAndEnabled()) continue;
    widgets::WorldRect r = w->GetWorldRect();
    Grow(out, camera.WorldToScreen(r.min));
    Grow(out, camera.WorldToScreen(r.max));
  }
  return out;
}

bool Overlaps(const widgets::WorldRect& a, const widgets::WorldRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

Focus FrameFocus(const host::Camera& camera, const host::ScreenSize& screen, host::Vec3 target, float size,
                 const std::vector<host::Vec3>& keep, const ViewMargins& m) {
  const float now = camera.orthographicSize;
  if (keep.empty() || now <= 0 || size <= 0) return {target, size};
  // An orthographic view: on screen a point lies from the target by its offset now, scaled by
  // now / size at another size. So the offsets are taken once, at the current size.
  const host::Vec3 t = camera.WorldToScreen(target);
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // the target is kept in view too
  for (host::Vec3 p : keep) {
    host::Vec3 s = camera.WorldToScreen(p);
    x0 = std::min(x0, s.x - t.x);
    x1 = std::max(x1, s.x - t.x);
    y0 = std::min(y0, s.y - t.y);
    y1 = std::max(y1, s.y - t.y);
  }
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  const float freeW = w - m.left - m.right, freeH = h - m.bottom - m.top;
  float goal = size;
  if (freeW > 0) goal = std::max(goal, (x1 - x0) * now / freeW);
  if (freeH > 0) goal = std::max(goal, (y1 - y0) * now / freeH);
  // At that size, where the screen's centre may stand (from the target, in pixels at the size
  // now) so that every point falls inside the free part; the nearest to the target.
  const float k = goal / now;
  auto place = [&](float lo, float hi, float before, float after) {
    // lo..hi: the points' extent; before/after: the free room either side of the centre.
    float from = hi - after * k, to = lo + before * k;
    return from > to ? (from + to) / 2 : std::clamp(0.0f, from, to);
  };
  const float cx = place(x0, x1, w / 2 - m.left, w / 2 - m.right);
  const float cy = place(y0, y1, h / 2 - m.bottom, h / 2 - m.top);
  if (cx == 0 && cy == 0) return {target, goal};
  host::Vec3 centre = camera.ScreenToWorld({t.x + cx, t.y + cy, t.z});
  // Slid along the view to the target's height: the same point on screen, on the ground.
  const host::Vec3 f = camera.Object().Forward();
  if (std::abs(f.y) > 1e-4f) centre = centre + f * ((target.y - centre.y) / f.y);
  return {centre, goal};
}

}  // namespace game
