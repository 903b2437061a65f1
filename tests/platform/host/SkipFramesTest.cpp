// Skipping frames in which everything waits changes nothing a behaviour can see: the same ticks,
// routine resumptions and delayed destroys at the same frames and game times.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/Routine.h"
#include "platform/host/Runtime.h"
#include "support/HostFixture.h"

namespace {

using Events = std::vector<std::string>;

std::string At(const host::Runtime& rt, const char* what) {
  return fmt::format("{} frame {} time {:.17g}", what, rt.GetTime().frameCount, rt.GetTime().time);
}

// Waits except for a few busy frames after each wake-up: a routine wakes it at 0.5 s and
// every 0.7 s after that.
class Sleeper : public host::Behaviour {
 public:
  Events* events = nullptr;
  int busy = 0;

 protected:
  void OnFirstFrame() override { StartRoutine(Wakes()); }
  void OnTick() override {
    if (busy == 0) return;
    --busy;
    events->push_back(At(GetRuntime(), "busy"));
  }
  bool TickWaits() const override { return busy == 0; }
  void OnDestroyed() override { events->push_back(At(GetRuntime(), "destroyed")); }

 private:
  host::Routine Wakes() {
    co_await host::Seconds(0.5);
    for (;;) {
      events->push_back(At(GetRuntime(), "woke"));
      busy = 2;
      co_await host::Seconds(0.7);
    }
  }
};

class SkipFramesTest : public testsupport::HostTest {
 protected:
  Events Run(bool skip, float dt) {
    Restart(Options());
    Events events;
    rt->SetSkipWaitingFrames(skip);
    driver->SetDt(dt);
    auto sleeper = rt->CreateObject("sleeper");
    sleeper->AddComponent<Sleeper>().events = &events;
    rt->Destroy(*sleeper, 2.3f);
    driver->RunFor(3.0);
    events.push_back(At(*rt, "end"));
    skipped = rt->SkippedFrames();
    return events;
  }
  long skipped = 0;
};

TEST_F(SkipFramesTest, SkippedRunsSeeTheSameFramesAsSteppedOnes) {
  for (float dt : {1.0f / 60.0f, 1.0f / 24.0f, 0.1f}) {
    SCOPED_TRACE(dt);
    const Events stepped = Run(false, dt);
    EXPECT_EQ(skipped, 0);
    const Events skipping = Run(true, dt);
    EXPECT_EQ(skipping, stepped);
    // Three wake-ups (0.5, 1.2, 1.9 s), two busy frames each, the destroy at 2.3 s and the end:
    // everything else is waiting.
    EXPECT_EQ(stepped.size(), 3u + 6u + 1u + 1u);
    EXPECT_GT(skipped, static_cast<long>(3.0 / dt) - 20);
  }
}

}  // namespace
