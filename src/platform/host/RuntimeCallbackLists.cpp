// The lists of first frames and ticks. Both change only when a behaviour is enabled or disabled
// (activation included), has its first frame, or moves in the hierarchy, so a frame neither walks
// the scene nor looks at behaviours that do not tick.
#include <algorithm>
#include <cstdint>

#include "platform/host/Runtime.h"

namespace host {
namespace {

int ComponentIndex(const Component& c) {
  const auto& all = c.Object().Components();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == &c) return static_cast<int>(i);
  return -1;
}

// Hierarchy order: depth first, an object's components (in their order) before its children.
bool HierarchyBefore(const Component& a, const Component& b) {
  const SceneObject* oa = &a.Object();
  const SceneObject* ob = &b.Object();
  if (oa == ob) return ComponentIndex(a) < ComponentIndex(b);
  static thread_local std::vector<const SceneObject*> chainA, chainB;  // from the object up
  chainA.clear();
  chainB.clear();
  for (const SceneObject* o = oa; o; o = o->Parent()) chainA.push_back(o);
  for (const SceneObject* o = ob; o; o = o->Parent()) chainB.push_back(o);
  size_t i = chainA.size(), j = chainB.size();
  while (i > 0 && j > 0 && chainA[i - 1] == chainB[j - 1]) {
    --i;
    --j;
  }
  if (i == 0) return true;  // a's object is an ancestor of b's
  if (j == 0) return false;
  return chainA[i - 1]->SiblingIndex() < chainB[j - 1]->SiblingIndex();  // siblings, or top-level objects
}

void InsertInOrder(std::vector<Behaviour*>& list, Behaviour* b) {
  auto at = std::upper_bound(list.begin(), list.end(), b,
                             [](const Behaviour* x, const Behaviour* y) { return HierarchyBefore(*x, *y); });
  list.insert(at, b);
}

}  // namespace

bool Runtime::InHierarchyOrder(const Component& a, const Component& b) {
  return HierarchyBefore(a, b);
}

void Runtime::AddFirstFrame(Behaviour& b) {
  if (b.inFirstFrameList_ || b.firstFrameDone_) return;
  b.inFirstFrameList_ = true;
  auto at = std::upper_bound(firstFrames_.begin(), firstFrames_.end(), b.creation_,
                             [](std::uint64_t c, const FirstFrame& f) { return c < f.creation; });
  size_t index = static_cast<size_t>(at - firstFrames_.begin());
  firstFrames_.insert(at, {Ref<Behaviour>(&b), b.creation_});
  // Made before the one running now: its turn in this pass has gone, it waits for the next.
  if (firstFrameAt_ != SIZE_MAX && index <= firstFrameAt_) ++firstFrameAt_;
}

void Runtime::RunFirstFrames() {
  // Index loop: first frames may create objects, which join this same pass.
  for (firstFrameAt_ = 0; firstFrameAt_ < firstFrames_.size(); ++firstFrameAt_) {
    FirstFrame& entry = firstFrames_[firstFrameAt_];
    Behaviour* b = entry.behaviour.Get();
    if (!b || b->firstFrameDone_ || !b->inFirstFrameList_) continue;
    if (held_ && !RunsWhileHeld(*b)) continue;  // keeps its place for the first frame unheld
    if (!b->IsActiveAndEnabled()) {
      // Disabled after it was listed. An object that is going away may still count as enabled:
      // that one keeps its place.
      if (b->enabledCalled_) continue;
      b->inFirstFrameList_ = false;
      entry.behaviour.Reset();  // it comes back through CallEnabled
      continue;
    }
    b->firstFrameDone_ = true;
    b->inFirstFrameList_ = false;
    if (b->enabledCalled_) AddTick(*b);
    b->OnFirstFrame();
  }
  firstFrameAt_ = SIZE_MAX;
  std::erase_if(firstFrames_, [](const FirstFrame& f) {
    const Behaviour* b = f.behaviour.Get();
    return !b || b->firstFrameDone_ || !b->inFirstFrameList_;
  });
}

void Runtime::AddTick(Behaviour& b) {
  if (!b.ticks_ || b.inTickList_) return;
  b.inTickList_ = true;
  InsertInOrder(ticks_, &b);
}

void Runtime::RemoveTick(Behaviour& b) {
  if (!b.inTickList_) return;
  b.inTickList_ = false;
  ticks_.erase(std::find(ticks_.begin(), ticks_.end(), &b));
}

void Runtime::HierarchyMoved(SceneObject& object) {
  std::vector<Behaviour*> moved;
  std::erase_if(ticks_, [&](Behaviour* b) {
    const SceneObject& o = b->Object();
    if (&o != &object && !o.IsDescendantOf(object)) return false;
    moved.push_back(b);
    return true;
  });
  for (Behaviour* b : moved) InsertInOrder(ticks_, b);
}

void Runtime::Sleep(Behaviour& b) {
  if (!sleeping_ || b.asleep_ || !b.inTickList_) return;
  b.asleep_ = true;
  b.sleptInPass_ = tickPass_;
  RemoveTick(b);
}

void Runtime::Wake(Behaviour& b) {
  if (!b.asleep_) return;
  b.asleep_ = false;
  AddTick(b);
  // Woken by a tick before its place in this pass (and not one it already had): it ticks
  // there, as it would have had it never slept.
  if (tickAt_ == SIZE_MAX || b.sleptInPass_ == tickPass_) return;
  const Behaviour* now = ticking_[tickAt_];
  if (now == &b || !HierarchyBefore(*now, b)) return;
  auto at = std::upper_bound(ticking_.begin() + static_cast<std::ptrdiff_t>(tickAt_) + 1, ticking_.end(), &b,
                             [](const Behaviour* x, const Behaviour* y) { return HierarchyBefore(*x, *y); });
  ticking_.insert(at, &b);
}

void Runtime::RunTicks() {
  // As the frame began them: a behaviour enabled during this phase ticks from the next frame.
  // One that an earlier tick disabled, deactivated or destroyed has had OnDisabled (enabledCalled_
  // is off) and skips its tick; one enabled again meanwhile has had OnEnabled and ticks. Plain
  // pointers are safe here: a destroyed object's memory is kept until the end of the step.
  // Index loop: a woken behaviour may join the pass (Wake).
  ++tickPass_;
  ticking_.assign(ticks_.begin(), ticks_.end());
  for (tickAt_ = 0; tickAt_ < ticking_.size(); ++tickAt_) {
    Behaviour* b = ticking_[tickAt_];
    if (b->enabledCalled_ && b->firstFrameDone_ && MayRun(*b) && (!held_ || RunsWhileHeld(*b))) b->OnTick();
  }
  tickAt_ = SIZE_MAX;
  ticking_.clear();
}

}  // namespace host
