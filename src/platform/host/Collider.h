// Colliders for ray casts. Shapes are in the object's local space; the object's world transform
// (position, rotation, scale) places them.
#pragma once

#include <optional>

#include "platform/host/Camera.h"
#include "platform/host/Component.h"
#include "platform/host/Handle.h"
#include "platform/host/Math.h"

namespace host {

class Collider;

struct RaycastHit {
  Ref<Collider> collider;
  Vec3 point;
  float distance = 0;
};

class Collider : public Component {
 public:
  bool enabled = true;
  Vec3 center;
  // Distance along the ray to the first hit, if within maxDistance.
  std::optional<float> Intersect(const Ray& ray, float maxDistance) const;

 protected:
  // The same in local space; `ray.direction` is not unit length there.
  virtual std::optional<float> IntersectLocal(const Ray& localRay) const = 0;
};

class BoxCollider : public Collider {
 public:
  Vec3 size = Vec3::One();

  std::unique_ptr<Component> Copy() const override { return std::make_unique<BoxCollider>(*this); }

 protected:
  std::optional<float> IntersectLocal(const Ray& localRay) const override;
};

// An upright hexagonal prism (a battlefield column): corners at `cornerAngle` + k·60 degrees
// (from +x toward +z) at distance `radius`, spanning `height` around center.y.
class HexPrismCollider : public Collider {
 public:
  float radius = 1;
  float height = 1;
  float cornerAngle = 30;

  std::unique_ptr<Component> Copy() const override { return std::make_unique<HexPrismCollider>(*this); }

 protected:
  std::optional<float> IntersectLocal(const Ray& localRay) const override;
};

}  // namespace host
