// The advert service's worker thread.
#include <gtest/gtest.h>

#include <thread>

#include "platform/ads/EventThread.h"

namespace {

// Stopping while the worker waits for a later task drops that task; the worker's wait must not
// read the dropped task's time afterwards (the sanitizer build catches it if it does).
TEST(EventThreadTest, StopWhileWaitingForALaterTaskDropsIt) {
  for (int i = 0; i < 20; ++i) {
    bool ran = false;
    ads::EventThread thread;
    thread.Post(30, [&] { ran = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the worker is waiting by now
    thread.Stop();
    EXPECT_FALSE(ran);
  }
}

}  // namespace
