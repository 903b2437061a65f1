#include "game/levels/CameraFraming.h"

#include <algorithm>
#include <vector>

#include "platform/host/Camera.h"

namespace game {

float NarrowWindowZoom(const host::ScreenSize& screen) {
  // About the width of a field over the height of the view the designer frames it in.
  constexpr float kFieldAspect = 1.07f;
  if (screen.width <= 0 || screen.height <= 0) return 1;
  const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  return aspect < kFieldAspect ? kFieldAspect / aspect : 1;
}

float DesignedCameraSize(const CameraValues& values, int rings, float tileSize) {
  return values.size > 0 ? values.size : (static_cast<float>(rings) * 0.85f + 0.9f) * tileSize;
}

void PlaceBattleCamera(host::SceneObject& camera, const CameraValues& values, int rings, float tileSize) {
  host::Quat rotation = host::Quat::Euler(values.pitch, values.yaw, 0);
  host::Vec3 target{values.target.x, 0, values.target.y};
  camera.SetRotation(rotation);
  camera.SetPosition(target - camera.Forward() * 40.0f);
  if (auto* cam = camera.GetComponent<host::Camera>())
    cam->orthographicSize = DesignedCameraSize(values, rings, tileSize);
}

namespace {

// The size that shows `box` inside `room`, less the margin; 0 when it cannot.
float SizeFor(const ViewBox& box, const ScreenRect& room, float aspect, float margin) {
  const float w = room.Width() - 2 * margin / aspect, h = room.Height() - 2 * margin;
  if (w <= 0 || h <= 0) return 0;
  const host::Vec2 extent = box.max - box.min;
  return std::max({extent.x / (2 * aspect * w), extent.y / (2 * h), 1e-3f});
}

bool Clear(const ScreenRect& r, const FieldArea& area) {
  // Rounding of the interface's units may leave a hair of overlap at a shared edge.
  constexpr float kEdge = 1e-4f;
  const ScreenRect inner{{r.min.x + kEdge, r.min.y + kEdge}, {r.max.x - kEdge, r.max.y - kEdge}};
  return std::none_of(area.blocked.begin(), area.blocked.end(),
                      [&](const ScreenRect& b) { return b.Overlaps(inner); });
}

}  // namespace

ViewFraming FitViewBox(const ViewBox& box, const FieldArea& area, float aspect, float margin) {
  aspect = std::max(aspect, 1e-3f);
  // Every clear rectangle worth trying has its sides on the visible area's or on a control's.
  std::vector<float> xs{area.visible.min.x, area.visible.max.x}, ys{area.visible.min.y, area.visible.max.y};
  for (const ScreenRect& b : area.blocked) {
    for (float x : {b.min.x, b.max.x})
      if (x > area.visible.min.x && x < area.visible.max.x) xs.push_back(x);
    for (float y : {b.min.y, b.max.y})
      if (y > area.visible.min.y && y < area.visible.max.y) ys.push_back(y);
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  ScreenRect best = area.visible;
  float bestSize = 0;
  for (size_t x0 = 0; x0 < xs.size(); ++x0)
    for (size_t x1 = x0 + 1; x1 < xs.size(); ++x1)
      for (size_t y0 = 0; y0 < ys.size(); ++y0)
        for (size_t y1 = y0 + 1; y1 < ys.size(); ++y1) {
          const ScreenRect room{{xs[x0], ys[y0]}, {xs[x1], ys[y1]}};
          const float size = SizeFor(box, room, aspect, margin);
          if (size <= 0 || (bestSize > 0 && size >= bestSize) || !Clear(room, area)) continue;
          best = room;
          bestSize = size;
        }
  if (bestSize <= 0) bestSize = std::max(SizeFor(box, area.visible, aspect, 0), 1e-3f);

  // The box's centre goes to the room's centre.
  const host::Vec2 mid = (box.min + box.max) * 0.5f;
  const host::Vec2 roomMid = (best.min + best.max) * 0.5f;
  ViewFraming f;
  f.size = bestSize;
  f.centre = {mid.x - (roomMid.x - 0.5f) * 2 * bestSize * aspect, mid.y - (roomMid.y - 0.5f) * 2 * bestSize};
  f.room = best;
  return f;
}

}  // namespace game
