#include "platform/host/Runtime.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/host/Log.h"

namespace host {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
  assert(!g_current && "one runtime at a time");
  g_current = this;
  prefs_ = std::make_unique<PreferenceStore>(
      options_.prefsFile.empty() ? PreferenceStore::DefaultFile() : std::filesystem::path(options_.prefsFile),
      options_.prefsBusyMilliseconds);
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
  // Decided as the frame begins, so the frame that asks for a hold (or its end) runs whole.
  held_ = holdRequested_;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  time_.deltaTime = held_ ? 0 : dt * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
  input_ = inputQueue_.Take();
  const bool untouched = std::exchange(untouched_, false);
  if (held_) {
    // Nothing of the scene moves: no routine resumes (frame waits included), so the battle
    // goes on after the hold exactly as it would have gone on from the frame before it.
    RunFirstFrames();
    RunTicks();
    if (draw_) draw_();
    RunDestroys();
    FinishSceneLoads();
    scheduler_.Reap();
    FreeGraveyard();
    return;
  }
  if (skipWaiting_ && ((untouched && StillOnlyWaits(dt)) || OnlyWaits())) {
    ++skippedFrames_;
    lastSkipped_ = Skipped{dt, time_.timeScale};
    return;
  }
  lastSkipped_.reset();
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

void Runtime::StepUntouched(float dt) {
  untouched_ = true;
  Step(dt);
}

bool Runtime::MayRun(const Behaviour& b) const {
  return options_.playing || b.RunsWhileAuthoring();
}

// Each check stands for a phase of Step that would otherwise run.
bool Runtime::OnlyWaits() const {
  if (draw_ || !input_.Idle() || !firstFrames_.empty() || !loads_.empty() || !graveyard_.empty())
    return false;
  if (scheduler_.AnythingDue(time_.time, time_.frameCount) || DestroyDue()) return false;
  auto busy = [&](const Behaviour* b) {
    return b->enabledCalled_ && b->firstFrameDone_ && MayRun(*b) && !b->TickWaits();
  };
  // What kept the last frame busy (a walking unit) mostly keeps this one busy too: asked first.
  if (busyHint_ < ticks_.size() && busy(ticks_[busyHint_])) return false;
  for (size_t i = 0; i < ticks_.size(); ++i)
    if (i != busyHint_ && busy(ticks_[i])) {
      busyHint_ = i;
      return false;
    }
  return true;
}

// Nothing ran since the last frame was judged waiting, so the scene is as it was then; ticks
// answer from the scene, not from the clock.
bool Runtime::StillOnlyWaits(float dt) const {
  return lastSkipped_ && lastSkipped_->dt == dt && lastSkipped_->timeScale == time_.timeScale && !draw_ &&
         input_.Idle() && !scheduler_.TimedDue(time_.time, time_.frameCount) && !DestroyDue();
}

bool Runtime::Due(const DelayedDestroy& d) const {
  if (d.at < 0) return true;
  if (d.realTime) return d.at <= time_.unscaledTime + 1e-6;
  return !held_ && d.at <= time_.time + 1e-6;
}

bool Runtime::DestroyDue() const {
  for (const DelayedDestroy& d : destroys_)
    if (d.object && Due(d)) return true;
  return false;
}

bool Runtime::RunsWhileHeld(const Behaviour& b) const {
  const SceneObject* top = &b.Object();
  while (top->parent_ && top->parent_ != root_.get()) top = top->parent_;
  return top->keepAcrossScenes_;
}

// The lists of first frames and ticks follow these two: a behaviour is in one of them exactly
// while it is enabled and active (RuntimeCallbackLists.cpp).
void Runtime::CallEnabled(Behaviour& b) {
  if (b.enabledCalled_ || !b.enabled_) return;
  b.enabledCalled_ = true;
  if (!MayRun(b)) return;
  if (b.firstFrameDone_)
    AddTick(b);
  else
    AddFirstFrame(b);
  b.OnEnabled();
}

void Runtime::CallDisabled(Behaviour& b) {
  if (!b.enabledCalled_) return;
  b.enabledCalled_ = false;
  b.asleep_ = false;  // enabled again, it ticks
  RemoveTick(b);      // a first frame still to come drops out of its list when its turn comes
  if (MayRun(b)) b.OnDisabled();
}

template <class F>
void Runtime::ForEachBehaviour(SceneObject& from, bool activeOnly, F&& f) {
  if (activeOnly && !from.activeSelf_) return;
  for (auto& c : from.components_)
    if (c->isBehaviour_) f(static_cast<Behaviour&>(*c));
  for (auto& child : from.children_) ForEachBehaviour(*child, activeOnly, f);
}

// ---- life of objects and behaviours -------------------------------------------------------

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
      b->creation_ = ++creations_;  // before OnCreated: what it creates comes after it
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

void Runtime::Destroy(SceneObject& object, float delaySeconds, bool realTime) {
  const double now = realTime ? time_.unscaledTime : time_.time;
  destroys_.push_back({Ref<SceneObject>(&object), delaySeconds > 0 ? now + delaySeconds : -1.0, realTime});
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
    if (!Due(destroys_[i])) continue;
    Ref<SceneObject> target = destroys_[i].object;
    destroys_[i].object.Reset();
    if (SceneObject* o = target.Get()) DestroyImmediate(*o);
  }
  std::erase_if(destroys_, [](const DelayedDestroy& d) { return !d.object; });
}

void Runtime::FreeGraveyard() {
  if (graveyard_.empty()) return;
  graveyard_.clear();
  PruneColliders();
}

// ---- application ----------------------------------------------------------------------------

// Every created behaviour, active or not, taken before any is called (a call may destroy others).
template <class F>
void Runtime::ForEachAppListener(F&& f) {
  std::vector<Ref<Behaviour>> list;
  ForEachBehaviour(*root_, false, [&](Behaviour& b) {
    if (b.created_) list.emplace_back(&b);
  });
  for (auto& r : list)
    if (Behaviour* b = r.Get(); b && MayRun(*b)) f(*b);
}

void Runtime::SetPaused(bool paused) {
  if (paused_ == paused) return;  // focus and minimise events may both report one pause
  paused_ = paused;
  ForEachAppListener([&](Behaviour& b) { b.OnPaused(paused); });
}

bool Runtime::AskToQuit() {
  bool may = true;
  // Everyone is asked, so each holder can say why.
  ForEachAppListener([&](Behaviour& b) { may = b.MayQuit() && may; });
  return may;
}

void Runtime::Quit() {
  quitRequested_ = true;
  ForEachAppListener([](Behaviour& b) { b.OnQuitting(); });
}

}  // namespace host
