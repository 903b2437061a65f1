// Interfaces built in code for the front end's tests and benchmark: a root far from the
// battlefield with its orthographic interface camera, and widgets placed on it in interface
// units (the root is scaled to the screen, so at 1280×720 one unit is one pixel).
#pragma once

#include <string>
#include <utility>

#include "platform/host/Camera.h"
#include "platform/host/Collider.h"
#include "platform/host/Layers.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/Widget.h"

namespace interfacekit {

inline host::SceneObject& AddInterfaceRoot(host::Runtime& rt) {
  host::SceneObject& root = *rt.CreateObject("UI Root").Get();
  root.SetLayer(host::Layers::UI);
  root.SetLocalPosition({0, -1000, 0});
  host::SceneObject& cam = *rt.CreateObject("Camera", &root).Get();
  cam.SetLayer(host::Layers::UI);
  cam.SetLocalPosition({0, 0, -1000});
  auto& c = cam.AddComponent<host::Camera>();
  c.orthographicSize = 1;
  c.cullingMask = host::Layers::Mask(host::Layers::UI);
  c.clearBackground = false;
  c.order = 10;
  root.AddComponent<widgets::UIRoot>();
  return root;
}

// A widget of `size` centred at `at` (interface units from the screen centre, y up).
template <class W>
W& AddWidget(host::Runtime& rt, host::SceneObject& parent, std::string name, host::Vec2 at, host::Vec2 size,
             bool collider = false) {
  host::SceneObject& o = *rt.CreateObject(std::move(name), &parent).Get();
  o.SetLayer(host::Layers::UI);
  o.SetLocalPosition({at.x, at.y, 0});
  if (collider) o.AddComponent<host::BoxCollider>();
  W& w = o.AddComponent<W>();
  w.size = size;
  if (collider) w.FitCollider();
  return w;
}

inline host::SceneObject& AddGroup(host::Runtime& rt, host::SceneObject& parent, std::string name) {
  host::SceneObject& o = *rt.CreateObject(std::move(name), &parent).Get();
  o.SetLayer(host::Layers::UI);
  return o;
}

}  // namespace interfacekit
