#include "platform/ads/EventThread.h"

namespace ads {

EventThread::EventThread() : worker_([this] { Run(); }) {}

EventThread::~EventThread() {
  Stop();
}

void EventThread::Post(double delaySeconds, std::function<void()> task) {
  const Clock::time_point due = DueAfter(delaySeconds);
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.emplace(due, std::move(task));  // after the equal times already there
  }
  wake_.notify_one();
}

void EventThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && !worker_.joinable()) return;
    stopping_ = true;
    tasks_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void EventThread::RunDue() {}

void EventThread::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto first = tasks_.begin();
    if (first->first > Clock::now()) {
      // A copy: the wait reads the time again after waking, when Stop may have freed the task.
      const Clock::time_point due = first->first;
      wake_.wait_until(lock, due);
      continue;
    }
    std::function<void()> task = std::move(first->second);
    tasks_.erase(first);
    lock.unlock();
    task();
    task = nullptr;  // whatever it captured goes here, not under the lock
    lock.lock();
  }
}

}  // namespace ads
