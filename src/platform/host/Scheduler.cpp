/*
 * Runs coroutines in steps. An awaiter files its suspended handle in one of three places: the
 * timed list, the end-of-frame list or the waiters of another routine. The frame phases and
 * WakeWaiters take handles out and pass them to Resume, which runs them, detects the end and wakes
 * whoever waited. Stopping only marks a routine as over; its coroutine frame is freed later by
 * Reap, which must be called while no routine runs.
 */
#include "platform/host/Scheduler.h"

#include <algorithm>

#include "platform/host/Runtime.h"

namespace host {

// ---- awaiters -------------------------------------------------------------------------------

void Seconds::await_suspend(Routine::Handle h) const {
  Runtime& rt = Runtime::Current();
  rt.Routines().WaitUntil(h.promise().root, h, rt.GetTime().time + seconds, rt.GetTime().frameCount);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  Runtime& rt = Runtime::Current();
  // A time of -1 has already passed on a clock that starts at 0, so only the frame number holds
  // the routine back.
  rt.Routines().WaitUntil(h.promise().root, h, -1.0, rt.GetTime().frameCount);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
  Runtime::Current().Routines().WaitEndOfFrame(h.promise().root, h);
}

bool RoutineHandle::IsRunning() const {
  return state_ && !state_->Over();
}
bool RoutineHandle::IsFinished() const {
  return state_ && state_->finished;
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
  Runtime::Current().Routines().WaitFor(h.promise().root, h, *state_);
}

// ---- scheduler ------------------------------------------------------------------------------

Scheduler::~Scheduler() {
  for (auto& s : all_) {
    // Handles share this state and may outlive the scheduler; they then see a stopped routine.
    s->stopped = true;
    if (s->top) s->top.destroy();
    s->top = {};
  }
}

RoutineHandle Scheduler::Start(Routine routine, std::weak_ptr<const void> ownerLife, const void* owner) {
  if (!routine.Valid()) return {};
  auto state = std::make_shared<RoutineState>();
  state->top = routine.Release();
  state->top.promise().root = state.get();
  state->ownerLife = std::move(ownerLife);
  state->owner = owner;
  all_.push_back(state);
  // The routine runs up to its first wait before Start returns, unless the depth limit queues it,
  // so the returned handle may already be finished.
  Resume(state, state->top);
  return RoutineHandle(state);
}

// The coroutine frame is left alone because the routine may be stopping itself from inside it.
// Waiters resume just as they do after a normal end.
void Scheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (!state || state->Over()) return;
  state->stopped = true;
  WakeWaiters(*state);
}

void Scheduler::StopOwnedBy(const void* owner) {
  // Copy: stopping wakes waiters, which may start routines and grow all_.
  auto snapshot = all_;
  for (auto& s : snapshot)
    if (s->owner == owner) Stop(s);
}

void Scheduler::WaitUntil(RoutineState* root, std::coroutine_handle<> h, double gameTime, long frame) {
  timed_.push_back({root->shared_from_this(), h, gameTime, frame});
}

void Scheduler::WaitEndOfFrame(RoutineState* root, std::coroutine_handle<> h) {
  endOfFrame_.push_back({root->shared_from_this(), h, 0, 0});
}

void Scheduler::WaitFor(RoutineState* root, std::coroutine_handle<> h, RoutineState& awaited) {
  awaited.waiters.push_back({root->shared_from_this(), h});
}

void Scheduler::ResumeDue(double gameTime, long frame) {
  std::vector<Pending> due;
  // Due waits leave timed_ before any is resumed, since a resumed routine may add new ones. The
  // partition is stable, so they run in the order they were registered. A wait made in frame 7 is
  // resumed in frame 8 at the earliest, even for 0 seconds.
  auto split = std::stable_partition(timed_.begin(), timed_.end(), [&](const Pending& p) {
    return !(frame > p.frame && gameTime + kSlack >= p.until);
  });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(timed_.end()));
  timed_.erase(split, timed_.end());
  for (auto& p : due) Resume(p.state, p.handle);
}

void Scheduler::ResumeEndOfFrame() {
  std::vector<Pending> now;
  // A routine that waits for the end of the frame again lands in the emptied list and runs at the
  // next call, not in this loop.
  now.swap(endOfFrame_);
  for (auto& p : now) Resume(p.state, p.handle);
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& state, std::coroutine_handle<> h) {
  // Entries of stopped routines may still sit in a list; they are dropped here.
  if (state->Over()) return;
  if (state->ownerLife.expired()) {
    Stop(state);
    return;
  }
  if (depth_ >= kMaxDepth) {
    ready_.push_back({state, h, 0, 0});
    return;
  }
  ++depth_;
  state->running = true;
  h.resume();
  state->running = false;
  // `h` need not be the outermost coroutine, so the end is judged by `top` alone.
  if (!state->stopped && state->top && state->top.done()) Finish(state);
  --depth_;
  // Only the outermost call drains the queue, once the stack has unwound.
  if (depth_ == 0) Drain();
}

void Scheduler::Finish(const std::shared_ptr<RoutineState>& state) {
  state->finished = true;
  state->top.destroy();  // suspended at its final point, off the stack
  state->top = {};
  WakeWaiters(*state);
}

void Scheduler::WakeWaiters(RoutineState& state) {
  auto waiters = std::move(state.waiters);
  state.waiters.clear();
  for (auto& w : waiters) Resume(w.state, w.handle);
}

void Scheduler::Drain() {
  // Resume calls Drain again whenever the depth returns to 0. The flag keeps that from recursing,
  // so the loop below stays flat.
  if (draining_) return;
  draining_ = true;
  while (!ready_.empty()) {
    Pending p = std::move(ready_.front());
    ready_.pop_front();
    Resume(p.state, p.handle);
  }
  draining_ = false;
}

void Scheduler::Reap() {
  auto snapshot = all_;
  // Stopping wakes waiters, which may run and register new waits, so this comes before the lists
  // are cleaned.
  for (auto& s : snapshot)
    if (!s->Over() && s->ownerLife.expired()) Stop(s);
  auto stale = [](const Pending& p) { return p.state->Over(); };
  // Waits go before the frames are freed below, so that neither list keeps a handle to a destroyed
  // frame.
  std::erase_if(timed_, stale);
  std::erase_if(endOfFrame_, stale);
  std::erase_if(all_, [](const std::shared_ptr<RoutineState>& s) {
    if (!s->Over() || s->running) return false;
    if (s->top) s->top.destroy();
    s->top = {};
    return true;
  });
}

bool Scheduler::AnythingDue(double gameTime, long frame) const {
  if (!ready_.empty() || !endOfFrame_.empty() || TimedDue(gameTime, frame)) return true;
  for (const auto& s : all_)
    if (s->Over() || s->ownerLife.expired()) return true;
  return false;
}

// Must stay the same test as in ResumeDue, or AnythingDue would misjudge a frame.
bool Scheduler::TimedDue(double gameTime, long frame) const {
  for (const Pending& p : timed_)
    if (frame > p.frame && gameTime + kSlack >= p.until) return true;
  return false;
}

size_t Scheduler::LiveCount() const {
  return static_cast<size_t>(
      std::count_if(all_.begin(), all_.end(), [](const auto& s) { return !s->Over(); }));
}

}  // namespace host
