// Scenes by build index: asynchronous loads that finish at the end of a frame, and the
// replacement of the scene by the next one.
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"

namespace host {

void SceneLoad::OnCompleted(std::function<void(SceneLoad&)> callback) {
  if (isDone) {
    callback(*this);
    return;
  }
  callbacks.push_back(std::move(callback));
}

void Runtime::AddScene(SceneInfo scene) {
  scenes_.push_back(std::move(scene));
}

std::shared_ptr<SceneLoad> Runtime::LoadSceneAsync(int buildIndex) {
  auto load = std::make_shared<SceneLoad>();
  load->buildIndex = buildIndex;
  load->requestedAt = time_.unscaledTime;
  loads_.push_back(load);
  return load;
}

bool Runtime::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    Log::Error("scene " + std::to_string(buildIndex) + " is not in the build");
    return false;
  }
  ReplaceScene(buildIndex);
  return true;
}

void Runtime::ReplaceScene(int buildIndex) {
  holdRequested_ = false;  // a new scene starts running, whatever held the old one
  for (SceneObject* top : root_->Children())
    if (!top->keepAcrossScenes_) DestroyImmediate(*top);
  activeScene_ = buildIndex;
  // The scene is built apart and wakes up whole, so its objects can find each other when created.
  staging_ = std::make_unique<SceneObject>(*this, "");
  scenes_[static_cast<size_t>(buildIndex)].build(*this);
  auto staged = std::move(staging_);
  std::vector<Ref<SceneObject>> added;
  for (auto& child : staged->children_) {
    child->parent_ = root_.get();
    added.emplace_back(child.get());
    root_->children_.push_back(std::move(child));
    root_->ChildrenChanged();
    root_->NoteChild(*added.back().Get());
  }
  staged->children_.clear();
  for (auto& obj : added)
    if (obj) Awaken(*obj);
}

void Runtime::FinishSceneLoads() {
  while (!loads_.empty()) {
    auto load = loads_.front();
    if (time_.unscaledTime - load->requestedAt + 1e-9 < options_.minimumSceneLoadSeconds) return;
    loads_.erase(loads_.begin());
    if (!LoadScene(load->buildIndex)) load->failed = true;
    load->isDone = true;
    auto callbacks = std::move(load->callbacks);
    for (auto& cb : callbacks) cb(*load);
  }
}

}  // namespace host
