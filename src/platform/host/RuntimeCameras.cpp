// The screen the cameras draw on, the active cameras in their order, and the main camera.
#include <algorithm>

#include "platform/host/Runtime.h"

namespace host {

void Runtime::SetScreenSize(ScreenSize size) {
  screen_ = size;
  // Emptied refs go first, since the loop below dereferences each entry unchecked.
  std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });
  for (auto& c : cameras_) c->SetScreenSize(size);
}

void Runtime::ComponentAttached(Component& c) {
  if (auto* cam = dynamic_cast<Camera*>(&c)) {
    cam->SetScreenSize(screen_);
    cameras_.emplace_back(cam);
  } else if (auto* col = dynamic_cast<Collider*>(&c)) {
    // The limit grows with what survived, so pruning stays cheap per collider added: before any
    // prune it is 64 entries; if 100 survive, the next comes at 264.
    if (colliders_.size() >= 2 * collidersPruned_ + 64) PruneColliders();
    colliders_.emplace_back(col);
  }
}

void Runtime::PruneColliders() {
  std::erase_if(colliders_, [](const Ref<Collider>& c) { return !c; });
  collidersPruned_ = colliders_.size();
}

// Climbs to the topmost ancestor, whose own active flag is not tested. A detached or staged tree
// ends at a top other than root_ and so fails the last comparison.
bool Runtime::InSceneAndActive(const SceneObject& o) const {
  const SceneObject* at = &o;
  for (; at->parent_; at = at->parent_)
    if (!at->activeSelf_) return false;
  return at == root_.get();
}

// The same list a walk of the scene would give: hierarchy order, then stably by camera order.
std::vector<Camera*> Runtime::Cameras() const {
  std::vector<Camera*> cams;
  for (const Ref<Camera>& ref : cameras_)
    if (Camera* c = ref.Get(); c && InSceneAndActive(c->Object())) cams.push_back(c);
  std::sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
    // Equal orders fall back to hierarchy place, so std::sort not being stable does no harm.
    return a->order != b->order ? a->order < b->order : InHierarchyOrder(*a, *b);
  });
  return cams;
}

Camera* Runtime::MainCamera() const {
  Camera* first = nullptr;
  Camera* main = nullptr;
  for (const Ref<Camera>& ref : cameras_) {
    Camera* c = ref.Get();
    if (!c || !InSceneAndActive(c->Object())) continue;
    auto before = [](const Camera* a, const Camera* b) {
      return a->order != b->order ? a->order < b->order : InHierarchyOrder(*a, *b);
    };
    // Keeps the smallest by the ordering Cameras() sorts with, so this ends as that list's front
    // without building it.
    if (!first || before(c, first)) first = c;
    if (c->isMain && (!main || before(c, main))) main = c;
  }
  return main ? main : first;
}

}  // namespace host
