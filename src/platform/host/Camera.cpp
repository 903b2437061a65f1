/*
 * Converts points between world space, the 0..1 viewport and screen pixels, and builds picking
 * rays. The viewport is the middle step: world and screen conversions chain through it, so the
 * view size and the pixel size are each applied in one stage.
 */
#include "platform/host/Camera.h"

#include "platform/host/SceneObject.h"

namespace host {

float Camera::Aspect() const {
  // A positive fixedAspect wins over the screen; a screen of zero height gives 1 instead of a
  // division by zero.
  if (fixedAspect > 0) return fixedAspect;
  const ScreenSize& s = screen_;
  return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
  const SceneObject& o = Object();
  Vec3 local = o.Rotation().Inverse() * (world - o.Position());
  // With orthographicSize 5 the view is 10 high, so a point 2.5 above the camera's centre gets y =
  // 0.75, pixel 540 of 720.
  return {local.x / ViewWidth() + 0.5f, local.y / ViewHeight() + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
  const SceneObject& o = Object();
  Vec3 local{(viewport.x - 0.5f) * ViewWidth(), (viewport.y - 0.5f) * ViewHeight(), viewport.z};
  return o.Position() + o.Rotation() * local;
}

Vec3 Camera::ScreenToViewport(Vec3 screen) const {
  const ScreenSize& s = screen_;
  return {screen.x / static_cast<float>(s.width), screen.y / static_cast<float>(s.height), screen.z};
}

Vec3 Camera::ViewportToScreen(Vec3 viewport) const {
  const ScreenSize& s = screen_;
  return {viewport.x * static_cast<float>(s.width), viewport.y * static_cast<float>(s.height), viewport.z};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  return ViewportToScreen(WorldToViewport(world));
}
Vec3 Camera::ScreenToWorld(Vec3 screen) const {
  return ViewportToWorld(ScreenToViewport(screen));
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
  return {ViewportToWorld({viewport.x, viewport.y, nearClip}), Object().Forward().Normalized()};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  // The z given here is dropped: ViewportPointToRay starts the ray at nearClip.
  Vec3 v = ScreenToViewport({screen.x, screen.y, 0});
  return ViewportPointToRay({v.x, v.y});
}

}  // namespace host
