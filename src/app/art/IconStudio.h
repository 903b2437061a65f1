// Portraits of one object for the interface: the object drawn alone by the scene renderer, the
// view fitted to it, on a transparent background, with a dark outline round its silhouette so it
// reads on any card or button. Drawn larger and scaled down, so the edges are smooth.
#pragma once

#include "frontend/paint/RgbaImage.h"
#include "platform/host/Math.h"

namespace host {
class Runtime;
class SceneObject;
}  // namespace host

namespace app {

struct PortraitView {
  float yaw = 180;        // degrees round the vertical; 180 looks the object in the face (+z)
  float pitch = 15;       // degrees looking down
  float outline = 0.03f;  // width of the outline, as a part of the picture's side
  host::Color outlineColor{0.118f, 0.141f, 0.2f, 1};  // the ink of the interface sprites
  float margin = 0.01f;  // clear space beyond the outline, as a part of the picture's side
  int supersample = 4;   // drawn this many times larger in each direction, then scaled down
};

// A square picture of `subject` and everything under it at the runtime's current game time, as
// large as fits. Other objects and cameras of the runtime are left out of it and left as they
// were. Empty when nothing of the subject shows or no canvas can be made.
frontend::RgbaImage Portrait(host::Runtime& runtime, host::SceneObject& subject, int size,
                             const PortraitView& view = {});

}  // namespace app
