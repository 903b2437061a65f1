// Taps on the interface the way a player makes them: at the screen point where a widget is
// drawn, through the real hit test. A button under a popup's backdrop, or outside the tutorial's
// hole, is not pressed by such a tap, as it would not be by a finger.
#pragma once

#include <optional>
#include <string_view>

#include "platform/host/Camera.h"
#include "platform/host/HeadlessDriver.h"
#include "platform/host/Layers.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/Widget.h"

namespace testsupport {

// The interface camera: the first active camera that sees the "UI" layer.
inline const host::Camera* InterfaceCamera(const host::Runtime& rt) {
  for (const host::Camera* c : rt.Cameras())
    if (c->cullingMask & host::Layers::Mask(host::Layers::UI)) return c;
  return nullptr;
}

// The screen point (pixels from the bottom left) at the centre of the object's widget; none
// when the object has no widget or there is no interface camera.
inline std::optional<host::Vec2> ScreenPointOf(const host::Runtime& rt, const host::SceneObject& o) {
  const host::Camera* cam = InterfaceCamera(rt);
  const auto* w = o.GetComponent<widgets::Widget>();
  if (!cam || !w) return std::nullopt;
  host::Vec3 p = cam->WorldToScreen(w->GetWorldRect().Center());
  return host::Vec2{p.x, p.y};
}

// Taps the active object at `path` (from a top-level object) where it is drawn: press, a frame,
// release, a frame. False when there is no such object or it is not drawn anywhere.
inline bool TapObject(host::HeadlessDriver& driver, std::string_view path) {
  host::SceneObject* o = driver.GetRuntime().Find(path);
  if (!o) return false;
  auto at = ScreenPointOf(driver.GetRuntime(), *o);
  if (!at) return false;
  driver.Tap(*at);
  return true;
}

}  // namespace testsupport
