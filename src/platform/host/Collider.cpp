#include "platform/host/Collider.h"

#include <cmath>
#include <limits>

#include "platform/host/PortableMath.h"
#include "platform/host/SceneObject.h"

namespace host {
namespace {

// Narrows [tMin, tMax] by the slab lo <= dot(n, origin + t·dir) <= hi; false when it empties.
bool ClipSlab(float origin, float dir, float lo, float hi, float& tMin, float& tMax) {
  if (std::fabs(dir) < 1e-12f) return origin >= lo && origin <= hi;
  float t1 = (lo - origin) / dir, t2 = (hi - origin) / dir;
  if (t1 > t2) std::swap(t1, t2);
  tMin = std::max(tMin, t1);
  tMax = std::min(tMax, t2);
  return tMin <= tMax;
}

// The entry distance of a ray into a convex shape already clipped to [tMin, tMax].
std::optional<float> Entry(float tMin, float tMax) {
  if (tMax < 0) return std::nullopt;
  return tMin >= 0 ? tMin : 0.0f;  // a ray that starts inside hits at once
}

}  // namespace

std::optional<float> Collider::Intersect(const Ray& ray, float maxDistance) const {
  const SceneObject& o = Object();
  // Into local space; parameters along the local ray equal world distances because the
  // direction is mapped with the same affine transform.
  Vec3 localOrigin = o.InverseTransformPoint(ray.origin);
  Vec3 localAhead = o.InverseTransformPoint(ray.origin + ray.direction);
  Ray local{localOrigin - center, localAhead - localOrigin};
  auto t = IntersectLocal(local);
  if (!t || *t > maxDistance) return std::nullopt;
  return t;
}

std::optional<float> BoxCollider::IntersectLocal(const Ray& r) const {
  float tMin = -std::numeric_limits<float>::infinity(), tMax = std::numeric_limits<float>::infinity();
  Vec3 h = size * 0.5f;
  if (!ClipSlab(r.origin.x, r.direction.x, -h.x, h.x, tMin, tMax)) return std::nullopt;
  if (!ClipSlab(r.origin.y, r.direction.y, -h.y, h.y, tMin, tMax)) return std::nullopt;
  if (!ClipSlab(r.origin.z, r.direction.z, -h.z, h.z, tMin, tMax)) return std::nullopt;
  return Entry(tMin, tMax);
}

std::optional<float> HexPrismCollider::IntersectLocal(const Ray& r) const {
  float tMin = -std::numeric_limits<float>::infinity(), tMax = std::numeric_limits<float>::infinity();
  if (!ClipSlab(r.origin.y, r.direction.y, -height * 0.5f, height * 0.5f, tMin, tMax)) return std::nullopt;
  // Three pairs of parallel sides; side normals lie halfway between corners.
  float apothem = radius * Cos(30.0f * 0.017453292f);
  for (int k = 0; k < 3; ++k) {
    float a = (cornerAngle + 30.0f + 60.0f * static_cast<float>(k)) * 0.017453292f;
    float nx = Cos(a), nz = Sin(a);
    float o = r.origin.x * nx + r.origin.z * nz;
    float d = r.direction.x * nx + r.direction.z * nz;
    if (!ClipSlab(o, d, -apothem, apothem, tMin, tMax)) return std::nullopt;
  }
  return Entry(tMin, tMax);
}

}  // namespace host
