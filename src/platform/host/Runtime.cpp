#include "platform/host/Runtime.h"

#include <algorithm>
#include <cassert>

#include "platform/host/Log.h"

namespace host {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
  assert(!g_current && "one runtime at a time");
  g_current = this;
  prefs_ = std::make_unique<PreferenceStore>(options_.prefsFile.empty()
                                                 ? PreferenceStore::DefaultFile()
                                                 : std::filesystem::path(options_.prefsFile));
  root_ = std::make_unique<SceneObject>(*this, "");
  root_->live_ = true;
}

Runtime::~Runtime() {
  // Objects go first (their behaviours may still reach the runtime), then routines.
  for (SceneObject* top : root_->Children()) DestroyImmediate(*top);
  scheduler_.Reap();
  FreeGraveyard();
  root_.reset();
  g_current = nullptr;
}

Runtime& Runtime::Current() {
  assert(g_current && "no runtime");
  return *g_current;
}

bool Runtime::Exists() {
  return g_current != nullptr;
}

// ---- frame ----------------------------------------------------------------------------------

void Runtime::Step(float dt) {
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
  input_ = inputQueue_.Take();
  RunFirstFrames();
  RunTicks();
  scheduler_.ResumeDue(time_.time, time_.frameCount);
  if (draw_) draw_();
  scheduler_.ResumeEndOfFrame();
  RunDestroys();
  FinishSceneLoads();
  scheduler_.Reap();
  FreeGraveyard();
}

bool Runtime::MayRun(const Behaviour& b) const {
  return options_.playing || b.RunsWhileAuthoring();
}

void Runtime::CallEnabled(Behaviour& b) {
  if (b.enabledCalled_ || !b.enabled_) return;
  b.enabledCalled_ = true;
  if (MayRun(b)) b.OnEnabled();
}

void Runtime::CallDisabled(Behaviour& b) {
  if (!b.enabledCalled_) return;
  b.enabledCalled_ = false;
  if (MayRun(b)) b.OnDisabled();
}

void Runtime::RunFirstFrames() {
  std::vector<Ref<Behaviour>> later;
  // Index loop: first frames may create objects, which join this same pass.
  for (size_t i = 0; i < firstFramePending_.size(); ++i) {
    Behaviour* b = firstFramePending_[i].Get();
    if (!b || b->firstFrameDone_) continue;
    if (!b->IsActiveAndEnabled() || !MayRun(*b)) {
      later.push_back(firstFramePending_[i]);
      continue;
    }
    b->firstFrameDone_ = true;
    b->OnFirstFrame();
  }
  firstFramePending_ = std::move(later);
}

template <class F>
void Runtime::ForEachBehaviour(SceneObject& from, bool activeOnly, F&& f) {
  if (activeOnly && !from.activeSelf_) return;
  for (auto& c : from.components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) f(*b);
  for (auto& child : from.children_) ForEachBehaviour(*child, activeOnly, f);
}

void Runtime::RunTicks() {
  std::vector<Ref<Behaviour>> order;
  ForEachBehaviour(*root_, true, [&](Behaviour& b) {
    if (b.enabled_ && b.firstFrameDone_) order.emplace_back(&b);
  });
  for (auto& ref : order) {
    Behaviour* b = ref.Get();
    if (b && b->enabled_ && b->firstFrameDone_ && b->Object().ActiveInHierarchy() && MayRun(*b)) b->OnTick();
  }
}

// ---- objects --------------------------------------------------------------------------------

SceneObject* Runtime::TopLevel() const {
  return staging_ ? staging_.get() : root_.get();
}

Ref<SceneObject> Runtime::CreateObject(std::string name, SceneObject* parent) {
  SceneObject* target = parent ? parent : TopLevel();
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* obj = owned.get();
  obj->parent_ = target;
  target->children_.push_back(std::move(owned));
  if (target->live_) obj->live_ = true;
  return Ref<SceneObject>(obj);
}

std::unique_ptr<SceneObject> Runtime::BuildFromTemplate(std::string_view path) {
  const TemplateFactory* factory = templates_.Find(path);
  if (!factory) return nullptr;
  size_t slash = path.rfind('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  auto owned = std::make_unique<SceneObject>(*this, name);
  owned->templatePath_ = std::string(path);
  // Built apart from the scene: no callbacks until the whole tree exists.
  TemplateFactory build = *factory;  // a copy: the factory may register templates
  build(*owned);
  return owned;
}

void Runtime::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
  SceneObject* target = parent ? parent : TopLevel();
  SceneObject* obj = object.get();
  obj->parent_ = target;
  target->children_.push_back(std::move(object));
  if (target->live_) Awaken(*obj);
}

Ref<SceneObject> Runtime::Instantiate(std::string_view path, SceneObject* parent) {
  auto owned = BuildFromTemplate(path);
  if (!owned) return {};
  Ref<SceneObject> ref(owned.get());
  Adopt(std::move(owned), parent);
  return ref;
}

void Runtime::Awaken(SceneObject& object) {
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->live_ = true;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  if (object.ActiveInHierarchy()) ActivationChanged(object, true);
}

void Runtime::ActivationChanged(SceneObject& object, bool nowActive) {
  Ref<SceneObject> self(&object);
  if (!nowActive) {
    std::vector<Ref<Behaviour>> list;
    ForEachBehaviour(object, false, [&](Behaviour& b) { list.emplace_back(&b); });
    for (auto& r : list)
      if (Behaviour* b = r.Get()) CallDisabled(*b);
    return;
  }
  std::vector<Ref<Behaviour>> list;
  ForEachBehaviour(object, true, [&](Behaviour& b) { list.emplace_back(&b); });
  for (auto& r : list) {
    Behaviour* b = r.Get();
    if (!b || !b->Object().ActiveInHierarchy() || b->Object().destroying_) continue;
    if (!b->created_) {
      b->created_ = true;
      firstFramePending_.emplace_back(b);
      if (MayRun(*b)) b->OnCreated();
      if (!r) continue;
    }
    CallEnabled(*b);
  }
}

void Runtime::BehaviourEnabledChanged(Behaviour& b) {
  SceneObject& o = b.Object();
  if (!o.live_ || o.destroying_ || !b.created_ || !o.ActiveInHierarchy()) return;
  if (b.enabled_)
    CallEnabled(b);
  else
    CallDisabled(b);
}

void Runtime::Destroy(SceneObject& object, float delaySeconds) {
  destroys_.push_back({Ref<SceneObject>(&object), delaySeconds > 0 ? time_.time + delaySeconds : -1.0});
}

void Runtime::DestroyImmediate(SceneObject& object) {
  if (object.destroying_ || !object.Alive() || &object == root_.get()) return;
  std::vector<SceneObject*> subtree{&object};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (auto& c : subtree[i]->children_) subtree.push_back(c.get());
  for (SceneObject* o : subtree) o->destroying_ = true;

  std::vector<Ref<Behaviour>> list;
  ForEachBehaviour(object, false, [&](Behaviour& b) { list.emplace_back(&b); });
  for (auto& r : list) {
    Behaviour* b = r.Get();
    if (!b) continue;
    CallDisabled(*b);
    if (b->created_ && MayRun(*b)) b->OnDestroyed();
  }
  for (auto& r : list)
    if (Behaviour* b = r.Get()) scheduler_.StopOwnedBy(b);
  object.EndLives();
  // Memory is kept until the end of the step: code of the destroyed object may still be running.
  if (object.parent_)
    if (auto owned = object.parent_->DetachChild(&object)) graveyard_.push_back(std::move(owned));
}

void Runtime::RunDestroys() {
  for (size_t i = 0; i < destroys_.size(); ++i) {
    if (destroys_[i].at >= 0 && destroys_[i].at > time_.time + 1e-6) continue;
    Ref<SceneObject> target = destroys_[i].object;
    destroys_[i].object.Reset();
    if (SceneObject* o = target.Get()) DestroyImmediate(*o);
  }
  std::erase_if(destroys_, [](const DelayedDestroy& d) { return !d.object; });
}

void Runtime::FreeGraveyard() {
  graveyard_.clear();
}

SceneObject* Runtime::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  if (path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  // Depth-first through active objects only; the first full match wins.
  auto walk = [](auto& self, const SceneObject& o, std::string_view p) -> SceneObject* {
    if (p.empty()) return const_cast<SceneObject*>(&o);
    size_t s = p.find('/');
    std::string_view h = p.substr(0, s);
    std::string_view r = s == std::string_view::npos ? std::string_view{} : p.substr(s + 1);
    for (auto& c : o.children_)
      if (c->activeSelf_ && c->name_ == h)
        if (auto* f = self(self, *c, r)) return f;
    return nullptr;
  };
  for (auto& top : root_->children_)
    if (top->activeSelf_ && top->name_ == head)
      if (auto* f = walk(walk, *top, rest)) return f;
  return nullptr;
}

// ---- scenes ---------------------------------------------------------------------------------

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

// ---- cameras and ray casts ------------------------------------------------------------------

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

std::optional<RaycastHit> Runtime::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) const {
  std::optional<RaycastHit> best;
  for (Collider* c : root_->GetComponentsInChildren<Collider>(false)) {
    if (!c->enabled || !(Layers::Mask(c->Object().Layer()) & layerMask)) continue;
    auto t = c->Intersect(ray, maxDistance);
    if (t && (!best || *t < best->distance)) best = RaycastHit{Ref<Collider>(c), ray.At(*t), *t};
  }
  return best;
}

// ---- application ----------------------------------------------------------------------------

void Runtime::SetPaused(bool paused) {
  if (paused_ == paused) return;  // focus and minimise events may both report one pause
  paused_ = paused;
  std::vector<Ref<Behaviour>> list;
  ForEachBehaviour(*root_, false, [&](Behaviour& b) {
    if (b.created_) list.emplace_back(&b);
  });
  for (auto& r : list)
    if (Behaviour* b = r.Get(); b && MayRun(*b)) b->OnPaused(paused);
}

void Runtime::Quit() {
  quitRequested_ = true;
  std::vector<Ref<Behaviour>> list;
  ForEachBehaviour(*root_, false, [&](Behaviour& b) {
    if (b.created_) list.emplace_back(&b);
  });
  for (auto& r : list)
    if (Behaviour* b = r.Get(); b && MayRun(*b)) b->OnQuitting();
}

// ---- behaviour ------------------------------------------------------------------------------

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (Attached()) GetRuntime().BehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
  return enabled_ && Object().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return GetRuntime().Routines().Start(std::move(routine), LifeToken(), this);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  GetRuntime().Routines().Stop(handle.State());
}

void Behaviour::StopAllRoutines() {
  GetRuntime().Routines().StopOwnedBy(this);
}

}  // namespace host
