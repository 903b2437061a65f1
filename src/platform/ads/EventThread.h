// One worker thread that runs posted tasks at their due time, in due-time order (posting order
// among equal times). The house-advert service reports its events from here.
//
// The web build has no threads: there (EventThreadWeb.cpp) the tasks wait in the same queue and
// RunDue, called by the main loop once a frame, runs those that are due on the main thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace ads {

class EventThread {
 public:
  using Clock = std::chrono::steady_clock;

  EventThread();
  ~EventThread();  // stops: tasks not yet run are dropped
  EventThread(const EventThread&) = delete;
  EventThread& operator=(const EventThread&) = delete;

  // Runs `task` on the worker `delaySeconds` from now (0 or less: as soon as it can). Ignored
  // once stopped.
  void Post(double delaySeconds, std::function<void()> task);
  // Drops what has not run and joins the worker; a task running now finishes first. Not to be
  // called from a task.
  void Stop();
  bool OnWorker() const { return std::this_thread::get_id() == worker_.get_id(); }

  // Runs the due tasks of every EventThread on the calling thread, where there is no worker (the
  // web build); with a worker thread it does nothing.
  static void RunDue();

 private:
  void Run();
  // When a task posted now with this delay falls due.
  static Clock::time_point DueAfter(double delaySeconds) {
    auto due = Clock::now();
    if (delaySeconds > 0)
      due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
    return due;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<Clock::time_point, std::function<void()>> tasks_;
  bool stopping_ = false;
  std::thread worker_;  // last: starts once the rest is built
};

}  // namespace ads
