// One worker thread that runs posted tasks at their due time, in due-time order (posting order
// among equal times). The house-advert service reports its events from here.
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

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<Clock::time_point, std::function<void()>> tasks_;
  bool stopping_ = false;
  std::thread worker_;  // last: starts once the rest is built
};

}  // namespace ads
