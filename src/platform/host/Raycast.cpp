// Ray casts against the colliders of active objects, filtered by layer.
#include "platform/host/Runtime.h"

namespace host {

std::optional<RaycastHit> Runtime::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) const {
  std::optional<RaycastHit> best;
  for (Collider* c : root_->GetComponentsInChildren<Collider>(false)) {
    if (!c->enabled || !(Layers::Mask(c->Object().Layer()) & layerMask)) continue;
    auto t = c->Intersect(ray, maxDistance);
    if (t && (!best || *t < best->distance)) best = RaycastHit{Ref<Collider>(c), ray.At(*t), *t};
  }
  return best;
}

}  // namespace host
