// The screen the cameras draw on, the active cameras in their order, and the main camera.
#include <algorithm>

#include "platform/host/Runtime.h"

namespace host {

void Runtime::SetScreenSize(ScreenSize size) {
  screen_ = size;
  std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });
  for (auto& c : cameras_) c->SetScreenSize(size);
}

void Runtime::ComponentAttached(Component& c) {
  if (auto* cam = dynamic_cast<Camera*>(&c)) {
    cam->SetScreenSize(screen_);
    cameras_.emplace_back(cam);
  }
}

std::vector<Camera*> Runtime::Cameras() const {
  auto cams = root_->GetComponentsInChildren<Camera>(false);
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Camera* a, const Camera* b) { return a->order < b->order; });
  return cams;
}

Camera* Runtime::MainCamera() const {
  auto cams = Cameras();
  for (Camera* c : cams)
    if (c->isMain) return c;
  return cams.empty() ? nullptr : cams.front();
}

}  // namespace host
