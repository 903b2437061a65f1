// The web build's EventThread: no worker (the page has one thread); the tasks wait in the same
// due-time queue and RunDue runs them on the main loop, so events reach the game's mailbox as
// they do from a worker.
#include <algorithm>
#include <vector>

#include "platform/ads/EventThread.h"

namespace ads {
namespace {

// Every EventThread not yet stopped, in the order they were made.
std::vector<EventThread*>& Live() {
  static std::vector<EventThread*> live;
  return live;
}

bool IsLive(const EventThread* t) {
  return std::find(Live().begin(), Live().end(), t) != Live().end();
}

}  // namespace

EventThread::EventThread() {
  Live().push_back(this);
}

EventThread::~EventThread() {
  Stop();
}

void EventThread::Post(double delaySeconds, std::function<void()> task) {
  const Clock::time_point due = DueAfter(delaySeconds);
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  tasks_.emplace(due, std::move(task));  // after the equal times already there
}

void EventThread::Stop() {
  std::lock_guard lock(mutex_);
  stopping_ = true;
  tasks_.clear();
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void EventThread::RunDue() {
  const Clock::time_point now = Clock::now();
  // A copy: a task may make or stop EventThreads.
  const std::vector<EventThread*> threads = Live();
  for (EventThread* t : threads) {
    // Due by now only: what a task posts for "at once" runs at the next call, as a worker would
    // run it a moment later.
    while (IsLive(t) && !t->tasks_.empty() && t->tasks_.begin()->first <= now) {
      std::function<void()> task = std::move(t->tasks_.begin()->second);
      t->tasks_.erase(t->tasks_.begin());
      task();
    }
  }
}

void EventThread::Run() {}

}  // namespace ads
