// Runs the staged routines of one runtime: starts them, keeps their waits, resumes them in the
// frame phases, stops them with their owners.
//
// Resumption is bounded: when routines start or resume one another more than kMaxDepth deep in
// one call chain, the rest are queued and resumed later in the same phase. A chain of any length
// (routines that end at once, each starting the next) therefore runs in bounded stack.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/host/Coroutine.h"
#include "platform/host/Routine.h"

namespace host {

struct RoutineState : std::enable_shared_from_this<RoutineState> {
  Routine::Handle top;
  std::weak_ptr<const void> ownerLife;
  const void* owner = nullptr;
  bool running = false;   // its frame is on the C++ stack now
  bool finished = false;  // ran to its end
  bool stopped = false;   // stopped before its end (owner destroyed, StopRoutine)
  struct Waiter {
    std::shared_ptr<RoutineState> state;
    std::coroutine_handle<> handle;
  };
  std::vector<Waiter> waiters;

  bool Over() const { return finished || stopped; }
};

class Scheduler {
 public:
  static constexpr int kMaxDepth = 128;
  // Float time steps (0.1 × 10) must still reach a 1-second wait on the tenth frame.
  static constexpr double kSlack = 1e-6;

  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  RoutineHandle Start(Routine routine, std::weak_ptr<const void> ownerLife, const void* owner);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopOwnedBy(const void* owner);

  // Registration from the awaiters. `frame` is the frame number at the time of the wait.
  void WaitUntil(RoutineState* root, std::coroutine_handle<> h, double gameTime, long frame);
  void WaitEndOfFrame(RoutineState* root, std::coroutine_handle<> h);
  void WaitFor(RoutineState* root, std::coroutine_handle<> h, RoutineState& awaited);

  // Frame phases: routines whose wait is over, then those waiting for the end of the frame.
  void ResumeDue(double gameTime, long frame);
  void ResumeEndOfFrame();
  // Frees the frames of routines that are over. Call where no routine runs.
  void Reap();

  size_t LiveCount() const;  // started and not over
  // Whether the resume phases and Reap of a frame at (gameTime, frame) would resume, stop or
  // free any routine.
  bool AnythingDue(double gameTime, long frame) const;
  // The part of it that time alone changes: a timed wait that is over.
  bool TimedDue(double gameTime, long frame) const;

 private:
  struct Pending {
    std::shared_ptr<RoutineState> state;
    std::coroutine_handle<> handle;
    double until;
    long frame;
  };
  void Resume(const std::shared_ptr<RoutineState>& state, std::coroutine_handle<> h);
  void Finish(const std::shared_ptr<RoutineState>& state);
  void WakeWaiters(RoutineState& state);
  void Drain();

  std::vector<std::shared_ptr<RoutineState>> all_;
  std::vector<Pending> timed_;
  std::vector<Pending> endOfFrame_;
  std::deque<Pending> ready_;
  int depth_ = 0;
  bool draining_ = false;
};

}  // namespace host
