// Staged routines: waits, nesting, ownership and long chains.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/Runtime.h"
#include "support/HostFixture.h"

namespace {

using host::Behaviour;
using host::EndOfFrame;
using host::NextFrame;
using host::Routine;
using host::RoutineHandle;
using host::Seconds;

class RoutineTest : public testsupport::HostTest {
 protected:
  Behaviour& Owner(const char* name = "owner") { return rt->CreateObject(name)->AddComponent<Behaviour>(); }
  long Frame() const { return rt->GetTime().frameCount; }
};

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
  std::vector<std::string> trace;
  auto body = [&]() -> Routine {
    trace.push_back("start");
    co_await NextFrame();
    trace.push_back("resumed");
  };
  Owner().StartRoutine(body());
  EXPECT_EQ(trace, (std::vector<std::string>{"start"}));
  driver->Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"start", "resumed"}));
}

// How many frames a wait lasts, at 0.1 s a frame.
struct WaitCase {
  const char* name;
  std::function<Routine(long&)> body;  // writes the frame it resumed in
  float timeScale;
  long expectedFrame;
};

TEST_F(RoutineTest, WaitsLastAsLongAsTheyShould) {
  auto seconds = [this](double s) {
    return [this, s](long& out) -> Routine {
      co_await Seconds(s);
      out = Frame();
    };
  };
  const WaitCase cases[] = {
      {"0 s lasts one frame", seconds(0), 1, 1},
      {"1 s at 0.1 s a frame", seconds(1), 1, 10},
      {"2 s at time scale 0.5 takes 4 s unscaled", seconds(2), 0.5f, 40},
      {"next frame", [this](long& out) -> Routine { co_await NextFrame(); out = Frame(); }, 1, 1},
      {"end of frame comes in the frame it was asked in",
       [this](long& out) -> Routine { co_await EndOfFrame(); out = Frame(); }, 1, 1},
  };
  driver->SetDt(0.1f);
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(Options());
    driver->SetDt(0.1f);
    rt->SetTimeScale(c.timeScale);
    long resumed = -1;
    Owner().StartRoutine(c.body(resumed));
    driver->RunUntil([&] { return resumed >= 0; }, 100);
    EXPECT_EQ(resumed, c.expectedFrame);
  }
}

TEST_F(RoutineTest, EndOfFrameRunsAfterTicksAndDraw) {
  std::vector<std::string> trace;
  struct Ticker : Behaviour {
    std::vector<std::string>* trace;
    void OnTick() override { trace->push_back("tick"); }
  };
  auto& t = rt->CreateObject("t")->AddComponent<Ticker>();
  t.trace = &trace;
  rt->SetDrawCallback([&] { trace.push_back("draw"); });
  auto body = [&]() -> Routine {
    co_await NextFrame();
    trace.push_back("routine");
    co_await EndOfFrame();
    trace.push_back("end of frame");
  };
  t.StartRoutine(body());
  driver->Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"tick", "routine", "draw", "end of frame"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutine) {
  std::vector<std::string> trace;
  auto inner = [&](const char* name, double s) -> Routine {
    co_await Seconds(s);
    trace.push_back(name);
  };
  auto outer = [&]() -> Routine {
    co_await inner("nested", 0.2);  // runs inside this one
    trace.push_back("after nested");
    RoutineHandle side = rt->Find("owner")->GetComponent<Behaviour>()->StartRoutine(inner("side", 0.3));
    co_await side;
    trace.push_back("after side");
  };
  driver->SetDt(0.1f);
  Owner().StartRoutine(outer());
  driver->StepFrames(10);
  EXPECT_EQ(trace, (std::vector<std::string>{"nested", "after nested", "side", "after side"}));
}

TEST_F(RoutineTest, StopsWhenItsOwnerIsDestroyed) {
  int steps = 0;
  auto forever = [&]() -> Routine {
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  };
  Behaviour& owner = Owner();
  RoutineHandle h = owner.StartRoutine(forever());
  // A routine run on another object's behalf stops with that object, not with its author.
  Behaviour& host = Owner("host");
  bool waiterResumed = false;
  auto waiter = [&]() -> Routine {
    co_await h;
    waiterResumed = true;
  };
  host.StartRoutine(waiter());
  driver->StepFrames(3);
  EXPECT_EQ(steps, 4);
  rt->Destroy(owner.Object());
  driver->StepFrames(3);
  EXPECT_EQ(steps, 5);  // the frame of the destroy still ran it
  EXPECT_FALSE(h.IsRunning());
  EXPECT_FALSE(h.IsFinished());
  EXPECT_TRUE(waiterResumed);  // awaiting a stopped routine does not hang
  EXPECT_EQ(rt->Routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectStopsSafely) {
  int after = 0;
  Behaviour& owner = Owner();
  auto selfDestruct = [&](Behaviour& self) -> Routine {
    co_await NextFrame();
    self.GetRuntime().DestroyImmediate(self.Object());
    ++after;  // still safe: memory lives until the end of the frame
    co_await NextFrame();
    ++after;
  };
  owner.StartRoutine(selfDestruct(owner));
  driver->StepFrames(3);
  EXPECT_EQ(after, 1);
}

// Each routine starts the next at once, 10,000 deep, within one frame; then the same chain
// through awaiting: each waits for the next, which ends at once.
TEST_F(RoutineTest, LongChainsDoNotGrowTheStack) {
  constexpr int kChain = 10000;
  Behaviour& owner = Owner();
  int reached = 0;
  std::function<Routine(int)> link = [&](int i) -> Routine {
    reached = i;
    if (i < kChain) owner.StartRoutine(link(i + 1));
    co_return;
  };
  owner.StartRoutine(link(1));
  EXPECT_EQ(reached, kChain);

  int unwound = 0;
  std::function<Routine(int)> awaitNext = [&](int i) -> Routine {
    if (i < kChain) {
      RoutineHandle next = owner.StartRoutine(awaitNext(i + 1));
      co_await next;
    }
    ++unwound;
  };
  owner.StartRoutine(awaitNext(1));
  EXPECT_EQ(unwound, kChain);
}

TEST_F(RoutineTest, ChainOfRoutinesEndingTogetherResumesWaitersInBoundedStack) {
  // 10,000 routines each awaiting the previous; the first ends and wakes them all in one frame.
  constexpr int kChain = 10000;
  Behaviour& owner = Owner();
  int woke = 0;
  auto first = []() -> Routine { co_await NextFrame(); };
  RoutineHandle prev = owner.StartRoutine(first());
  // Capture-free: the coroutine outlives the lambda object, so its state travels as arguments.
  auto waitFor = [](RoutineHandle h, int* count) -> Routine {
    co_await h;
    ++*count;
  };
  for (int i = 0; i < kChain; ++i) prev = owner.StartRoutine(waitFor(prev, &woke));
  driver->Step();
  EXPECT_EQ(woke, kChain);
  EXPECT_TRUE(prev.IsFinished());
}

}  // namespace
