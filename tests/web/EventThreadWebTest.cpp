// The web build's EventThread: no worker; the main loop's RunDue runs what is due, in order.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/ads/EventThread.h"

namespace {

TEST(EventThreadWeb, NothingRunsUntilTheLoopAsks) {
  ads::EventThread events;
  std::string ran;
  events.Post(0, [&] { ran += "a"; });
  EXPECT_EQ(ran, "");
  ads::EventThread::RunDue();
  EXPECT_EQ(ran, "a");
  // A second pass shows that a task is taken off the queue when it runs.
  ads::EventThread::RunDue();
  EXPECT_EQ(ran, "a");
}

TEST(EventThreadWeb, DueTasksRunInDueOrderOnTheCallingThread) {
  ads::EventThread events;
  std::string ran;
  const auto caller = std::this_thread::get_id();
  bool sameThread = true;
  // Posted first but due last: order follows the due time, and tasks posted with the same delay
  // keep the order of posting.
  events.Post(0.02, [&] { ran += "late"; });
  events.Post(0, [&] { ran += "1"; });
  events.Post(0, [&] {
    ran += "2";
    sameThread = std::this_thread::get_id() == caller;
  });
  ads::EventThread::RunDue();
  EXPECT_EQ(ran, "12");
  EXPECT_TRUE(sameThread);
  // 30 ms is past the 20 ms delay of the late task.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  ads::EventThread::RunDue();
  EXPECT_EQ(ran, "12late");
}

TEST(EventThreadWeb, WhatATaskPostsRunsAtTheNextPass) {
  ads::EventThread events;
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    // If a task posted during a pass ran in that same pass, this one would keep RunDue from ever
    // returning.
    events.Post(0, again);
  };
  events.Post(0, again);
  ads::EventThread::RunDue();
  EXPECT_EQ(runs, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ads::EventThread::RunDue();
  EXPECT_EQ(runs, 2);
  // A third run is still queued and refers to locals that are destroyed before events, so it is
  // dropped here.
  events.Stop();
}

TEST(EventThreadWeb, StoppedOrGoneThreadsRunNothing) {
  std::string ran;
  auto events = std::make_unique<ads::EventThread>();
  events->Post(0, [&] { ran += "dropped"; });
  events.reset();
  ads::EventThread kept;
  kept.Post(0, [&] { ran += "kept"; });
  kept.Stop();
  // Covers the third way to lose a task, after a destroyed thread and a stopped one: posting once
  // stopped.
  kept.Post(0, [&] { ran += "after stop"; });
  ads::EventThread::RunDue();
  EXPECT_EQ(ran, "");
}

TEST(EventThreadWeb, ATaskMayStopItsOwnThread) {
  auto events = std::make_unique<ads::EventThread>();
  std::string ran;
  events->Post(0, [&] {
    ran += "first";
    // This destroys the thread while its own task runs, so RunDue must not use it afterwards, and
    // "second", due in the same pass, has to be dropped.
    events.reset();
  });
  events->Post(0, [&] { ran += "second"; });
  ads::EventThread::RunDue();
  EXPECT_EQ(ran, "first");
}

}  // namespace
