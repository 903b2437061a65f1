// Orthographic cameras. Viewport coordinates run 0..1 from the bottom left of the screen, with
// z the distance in front of the camera; screen coordinates are pixels, also from the bottom left.
#pragma once

#include <cstdint>

#include "platform/host/Component.h"
#include "platform/host/Layers.h"
#include "platform/host/Math.h"

namespace host {

// The pixels a camera draws on.
struct ScreenSize {
  int width = 1280;
  int height = 720;
};

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 At(float t) const { return origin + direction * t; }
};

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the visible height, in world units
  float nearClip = -100;       // orthographic: rays start here, so things just behind the eye still show
  float farClip = 1000;
  int order = 0;  // list and draw order: lower first (battlefield 0, interface 10)
  uint32_t cullingMask = Layers::Everything;
  Color background{0.45f, 0.62f, 0.80f, 1};
  bool clearBackground = true;
  bool isMain = false;    // the scene camera that world positions are seen through
  float fixedAspect = 0;  // width / height; 0 follows the screen

  std::unique_ptr<Component> Copy() const override { return std::make_unique<Camera>(*this); }

  float Aspect() const;
  float ViewHeight() const { return orthographicSize * 2; }
  float ViewWidth() const { return ViewHeight() * Aspect(); }

  Vec3 WorldToViewport(Vec3 world) const;
  Vec3 ViewportToWorld(Vec3 viewport) const;
  Vec3 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec3 screen) const;
  Vec3 ScreenToViewport(Vec3 screen) const;
  Vec3 ViewportToScreen(Vec3 viewport) const;
  Ray ViewportPointToRay(Vec2 viewport) const;
  Ray ScreenPointToRay(Vec2 screen) const;

  // The screen it draws on; the runtime passes on the size the front end or the driver reports.
  void SetScreenSize(ScreenSize size) { screen_ = size; }
  const ScreenSize& Screen() const { return screen_; }

 private:
  ScreenSize screen_;
};

}  // namespace host
