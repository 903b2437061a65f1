// Which behaviours tick, and in what order, as objects move, wake and sleep; which first frames
// run in which pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/host/Runtime.h"
#include "support/HostFixture.h"

namespace {

using host::SceneObject;
using Events = std::vector<std::string>;

Events g_events;

class Ticker : public host::Behaviour {
 public:
  explicit Ticker(std::string n) : name(std::move(n)) {}
  std::string name;
  std::function<void()> onFirst, onTick;

 protected:
  void OnFirstFrame() override {
    g_events.push_back(name + ".first");
    if (onFirst) onFirst();
  }
  void OnTick() override {
    g_events.push_back(name);
    if (onTick) onTick();
  }
};
class QuietTicker : public Ticker {  // ticks through the class it derives from
 public:
  using Ticker::Ticker;
};
class Still : public host::Behaviour {
 protected:
  void OnFirstFrame() override { g_events.push_back("still.first"); }
};

static_assert(host::OverridesTick<Ticker>::value);
static_assert(host::OverridesTick<QuietTicker>::value);
static_assert(!host::OverridesTick<Still>::value);

class TickOrderTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    g_events.clear();
  }
  Ticker& Make(const std::string& name, SceneObject* parent = nullptr) {
    return rt->CreateObject(name, parent)->AddComponent<Ticker>(name);
  }
  // The ticks of one frame (first frames left out).
  Events Ticks() {
    g_events.clear();
    driver->Step();
    Events ticks;
    for (auto& e : g_events)
      if (e.find('.') == std::string::npos) ticks.push_back(e);
    return ticks;
  }
};

TEST_F(TickOrderTest, TicksFollowTheHierarchyAsObjectsMove) {
  SceneObject& a = Make("A").Object();
  Make("a1", &a);
  SceneObject& b = Make("B").Object();
  SceneObject& b1 = Make("b1", &b).Object();
  SceneObject& a1 = *a.FindChild("a1");
  EXPECT_EQ(Ticks(), (Events{"A", "a1", "B", "b1"}));

  struct Move {
    std::function<void()> move;
    Events ticks;
  };
  const Move moves[] = {
      {[&] { a1.SetParent(&b); }, {"A", "B", "b1", "a1"}},
      {[&] { a1.SetSiblingIndex(0); }, {"A", "B", "a1", "b1"}},
      {[&] { b.SetSiblingIndex(0); }, {"B", "a1", "b1", "A"}},
      {[&] { b.SetParent(&a); }, {"A", "B", "a1", "b1"}},
      {[&] { b1.SetParent(nullptr); }, {"A", "B", "a1", "b1"}},
      {[&] { a.AddComponent<QuietTicker>("A2"); }, {"A", "A2", "B", "a1", "b1"}},
      {[&] { a.AddComponent<Still>(); }, {"A", "A2", "B", "a1", "b1"}},
  };
  for (size_t i = 0; i < std::size(moves); ++i) {
    SCOPED_TRACE(i);
    moves[i].move();
    EXPECT_EQ(Ticks(), moves[i].ticks);
  }
}

TEST_F(TickOrderTest, TicksFollowActivationAndEnabling) {
  SceneObject& a = Make("A").Object();
  SceneObject& b = Make("B").Object();
  Ticker& b1 = Make("b1", &b);
  auto late = rt->CreateObject("late", &a);
  late->SetActive(false);
  late->AddComponent<Ticker>("late");  // not created until it is first active
  EXPECT_EQ(Ticks(), (Events{"A", "B", "b1"}));

  struct Change {
    std::function<void()> change;
    Events ticks;
  };
  const Change changes[] = {
      {[&] { b.SetActive(false); }, {"A"}},
      {[&] { late->SetActive(true); }, {"A", "late"}},
      {[&] { b.SetActive(true); }, {"A", "late", "B", "b1"}},
      {[&] { b1.SetEnabled(false); }, {"A", "late", "B"}},
      {[&] {
         b.SetActive(false);
         b1.SetEnabled(true);
         b.SetActive(true);
       },
       {"A", "late", "B", "b1"}},
      {[&] { late->SetParent(&b); }, {"A", "B", "b1", "late"}},
      {[&] { rt->DestroyImmediate(b); }, {"A"}},
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    changes[i].change();
    EXPECT_EQ(Ticks(), changes[i].ticks);
  }
}

TEST_F(TickOrderTest, ChangesDuringTheTicksCountFromTheNextFrame) {
  Ticker& a = Make("A");
  Ticker& b = Make("B");
  Ticker& c = Make("C");
  c.SetEnabled(false);
  driver->Step();
  // A enables C and disables B: B does not tick now, C ticks from the next frame.
  a.onTick = [&] {
    b.SetEnabled(false);
    c.SetEnabled(true);
    a.onTick = nullptr;
  };
  EXPECT_EQ(Ticks(), (Events{"A"}));
  EXPECT_EQ(Ticks(), (Events{"A", "C"}));
  // Switching C's parent off and on again leaves C its tick; switching it off skips C at once.
  SceneObject& parent = *rt->CreateObject("parent");
  c.Object().SetParent(&parent);
  a.onTick = [&] {
    parent.SetActive(false);
    parent.SetActive(true);
  };
  EXPECT_EQ(Ticks(), (Events{"A", "C"}));
  a.onTick = [&] { parent.SetActive(false); };
  EXPECT_EQ(Ticks(), (Events{"A"}));
}

TEST_F(TickOrderTest, FirstFramesRunInCreationOrderWhateverTheOrderOfEnabling) {
  Ticker& x = Make("X");
  x.SetEnabled(false);  // created while disabled: its place in creation order stays
  Make("Y");
  Ticker& z = Make("Z");
  z.SetEnabled(false);
  z.SetEnabled(true);
  x.SetEnabled(true);
  driver->Step();
  EXPECT_EQ(g_events, (Events{"X.first", "Y.first", "Z.first", "X", "Y", "Z"}));
}

TEST_F(TickOrderTest, AFirstFrameThatEnablesAnotherGivesItItsTurnOnlyIfStillAhead) {
  Ticker& early = Make("early");
  early.SetEnabled(false);
  Ticker& runner = Make("runner");
  Ticker& later = Make("later");
  later.SetEnabled(false);
  runner.onFirst = [&] {
    early.SetEnabled(true);  // made before the runner: its turn in this pass has gone
    later.SetEnabled(true);  // made after: its turn is still to come
  };
  driver->Step();
  EXPECT_EQ(g_events, (Events{"runner.first", "later.first", "runner", "later"}));
  g_events.clear();
  driver->Step();
  EXPECT_EQ(g_events, (Events{"early.first", "early", "runner", "later"}));
}

}  // namespace
