// Sleeping behaviours: out of the ticks until woken; woken during the ticks, they tick in this
// frame exactly when their place is still to come; a move of a watched object wakes them once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/host/Runtime.h"
#include "support/HostFixture.h"

namespace {

using host::SceneObject;
using Events = std::vector<std::string>;

// Plays small scenes frame by frame and compares the names of the behaviours that ticked with an
// expected list. A tick of a Sleeper appends its name to the shared g_ticks, then runs its hook,
// then may go back to sleep; Ticks() empties that list, steps one frame and returns what was
// gathered. The table tests restart the runtime for each case and step once before they put
// anything to sleep, so a case starts from behaviours that are already ticking.
Events g_ticks;

class Sleeper : public host::Behaviour {
 public:
  explicit Sleeper(std::string n) : name(std::move(n)) {}
  std::string name;
  std::function<void()> onTick;
  bool sleepAfterTick = false;
  // Puts it to sleep from outside its own tick, between two frames; sleepAfterTick does so from
  // inside one.
  void GoToSleep() { Sleep(); }

 protected:
  void OnTick() override {
    g_ticks.push_back(name);
    if (onTick) onTick();
    // Read after the hook has run, so a hook can still decide whether this tick ends in sleep.
    if (sleepAfterTick) Sleep();
  }
};

class SleepTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    g_ticks.clear();
  }
  Sleeper& Make(const std::string& name, SceneObject* parent = nullptr) {
    return rt->CreateObject(name, parent)->AddComponent<Sleeper>(name);
  }
  Events Ticks() {
    g_ticks.clear();
    driver->Step();
    return g_ticks;
  }
};

// A, B and C tick in the order they are made, so for B a hook in A runs before its place and a
// hook in C after it. The list now belongs to the first frame after arrange, next to the one that
// follows.
TEST_F(SleepTest, AWokenBehaviourTicksWhereItWouldHaveTicked) {
  struct Case {
    const char* what;
    std::function<void(Sleeper& a, Sleeper& b, Sleeper& c)> arrange;
    Events now, next;
  };
  const Case cases[] = {
      {"asleep, nobody wakes it",
       [](Sleeper&, Sleeper& b, Sleeper&) { b.GoToSleep(); },
       {"A", "C"},
       {"A", "C"}},
      {"woken between frames",
       [](Sleeper&, Sleeper& b, Sleeper&) {
         b.GoToSleep();
         b.Wake();
       },
       {"A", "B", "C"},
       {"A", "B", "C"}},
      {"woken by a tick before its place: ticks now",
       [](Sleeper& a, Sleeper& b, Sleeper&) {
         b.GoToSleep();
         // The hook stays set: in the second frame B is already awake, and waking it again adds no
         // second tick.
         a.onTick = [&b] { b.Wake(); };
       },
       {"A", "B", "C"},
       {"A", "B", "C"}},
      {"woken by a tick after its place: from the next frame",
       [](Sleeper& a, Sleeper&, Sleeper& c) {
         a.GoToSleep();
         c.onTick = [&a, &c] {
           a.Wake();
           // Has to stay the last statement: assigning nullptr destroys the running closure
           // together with its captured references.
           c.onTick = nullptr;
         };
       },
       {"B", "C"},
       {"A", "B", "C"}},
      {"sleeps in its own tick, woken later in the pass: no second tick",
       [](Sleeper&, Sleeper& b, Sleeper& c) {
         b.sleepAfterTick = true;
         c.onTick = [&b] {
           b.sleepAfterTick = false;
           // B has already ticked in this pass, so the wake shows only in the next frame.
           b.Wake();
         };
       },
       {"A", "B", "C"},
       {"A", "B", "C"}},
      {"disabled and enabled while asleep: ticks again",
       [](Sleeper&, Sleeper& b, Sleeper&) {
         b.GoToSleep();
         b.SetEnabled(false);
         // Enabling ends the sleep by itself; no Wake() is needed.
         b.SetEnabled(true);
       },
       {"A", "B", "C"},
       {"A", "B", "C"}},
      {"disabled while asleep and woken: stays out",
       [](Sleeper&, Sleeper& b, Sleeper&) {
         b.GoToSleep();
         b.SetEnabled(false);
         // Waking does not enable: B is missing from both frames.
         b.Wake();
       },
       {"A", "C"},
       {"A", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart(Options());
    Sleeper& a = Make("A");
    Sleeper& b = Make("B");
    Sleeper& cc = Make("C");
    driver->Step();
    c.arrange(a, b, cc);
    EXPECT_EQ(Ticks(), c.now);
    EXPECT_EQ(Ticks(), c.next);
  }
}

TEST_F(SleepTest, AMoveOfAWatchedObjectWakesItOnce) {
  struct Case {
    const char* what;
    // The k-th move: each one goes somewhere new.
    std::function<void(SceneObject& own, SceneObject& other, SceneObject& parent, float k)> move;
    bool wakes;
  };
  const Case cases[] = {
      {"nothing moves", [](SceneObject&, SceneObject&, SceneObject&, float) {}, false},
      {"its object moves",
       [](SceneObject& own, SceneObject&, SceneObject&, float k) {
         own.SetPosition({k, 0, 0});
       },
       true},
      {"its object turns",
       [](SceneObject& own, SceneObject&, SceneObject&, float k) {
         // The direction differs between k = 1 and k = 2, so the second call is a real turn too.
         own.SetForward({1, 0, k});
       },
       true},
      {"the watched object moves",
       [](SceneObject&, SceneObject& other, SceneObject&, float k) {
         // Starts from a height of 1: k = 1 gives 2 and k = 2 gives 3, never the place it already
         // has.
         other.SetLocalPosition({0, 1 + k, 0});
       },
       true},
      {"the watched object's parent moves",
       [](SceneObject&, SceneObject&, SceneObject& parent, float k) {
         // The local position of the watched object stays the same here; only its place in the
         // world changes.
         parent.SetPosition({0, 0, k});
       },
       true},
      {"the watched object is set where it stands",
       [](SceneObject&, SceneObject& other, SceneObject&, float) {
         other.SetLocalPosition(other.LocalPosition());
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart(Options());
    Sleeper& s = Make("S");
    SceneObject& parent = *rt->CreateObject("parent");
    SceneObject& other = *rt->CreateObject("other", &parent);
    parent.SetPosition({5, 0, 0});  // both stale before they are watched
    other.SetLocalPosition({0, 1, 0});
    driver->Step();
    s.GoToSleep();
    s.WakeOnMove(s.Object());
    s.WakeOnMove(other);
    s.WakeOnMove(other);  // asked twice, woken once
    c.move(s.Object(), other, parent, 1);
    // Checked before the frame is stepped: the move itself wakes S, not the next pass.
    EXPECT_EQ(!s.Asleep(), c.wakes);
    EXPECT_EQ(Ticks(), c.wakes ? Events{"S"} : Events{});
    // Once: asleep again, the same move again needs a new watch.
    s.GoToSleep();
    c.move(s.Object(), other, parent, 2);
    EXPECT_EQ(Ticks(), Events{});
  }
}

TEST_F(SleepTest, WithSleepingOffEveryBehaviourTicks) {
  rt->SetSleeping(false);
  Sleeper& a = Make("A");
  a.sleepAfterTick = true;
  driver->Step();
  // S called Sleep() in the tick just stepped, yet it does not count as asleep.
  EXPECT_FALSE(a.Asleep());
  EXPECT_EQ(Ticks(), Events{"A"});
}

}  // namespace
