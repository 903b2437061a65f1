// Ray casts against the colliders of active objects, filtered by layer.
#include "platform/host/Runtime.h"

namespace host {

std::optional<RaycastHit> Runtime::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) const {
  std::optional<RaycastHit> best;
  Collider* bestCollider = nullptr;
  for (const Ref<Collider>& ref : colliders_) {
    Collider* c = ref.Get();
    if (!c || !c->enabled || !(Layers::Mask(c->Object().Layer()) & layerMask) ||
        !InSceneAndActive(c->Object()))
      continue;
    auto t = c->Intersect(ray, maxDistance);
    if (!t) continue;
    // On a tie the first in hierarchy order wins.
    if (!best || *t < best->distance || (*t == best->distance && InHierarchyOrder(*c, *bestCollider))) {
      best = RaycastHit{Ref<Collider>(c), ray.At(*t), *t};
      bestCollider = c;
    }
  }
  return best;
}

}  // namespace host
