// Callback order of behaviours through creation, frames, activation and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/Runtime.h"
#include "support/HostFixture.h"

namespace {

using host::Behaviour;
using host::Ref;
using host::SceneObject;

// Shared by all recorders, so the order of callbacks across objects can be compared in one list.
std::vector<std::string> g_events;

// Writes "<name>.<callback>" for every callback it receives.
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string n) : name(std::move(n)) {}
  std::string name;
  // Called after the tick has been recorded, so whatever it sets off is listed behind that tick.
  std::function<void(Recorder&)> onTick;

 protected:
  void OnCreated() override { g_events.push_back(name + ".created"); }
  void OnEnabled() override { g_events.push_back(name + ".enabled"); }
  void OnFirstFrame() override { g_events.push_back(name + ".first"); }
  void OnTick() override {
    g_events.push_back(name + ".tick");
    if (onTick) onTick(*this);
  }
  void OnDisabled() override { g_events.push_back(name + ".disabled"); }
  void OnDestroyed() override { g_events.push_back(name + ".destroyed"); }
  void OnPaused(bool p) override { g_events.push_back(name + (p ? ".paused" : ".resumed")); }
  void OnQuitting() override { g_events.push_back(name + ".quitting"); }
};

class LifecycleTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    g_events.clear();
  }
  // The object is active when the recorder is added, so created and enabled are recorded before
  // this returns. The reference is good only while the object lives.
  Recorder& Make(const std::string& name, SceneObject* parent = nullptr) {
    auto obj = rt->CreateObject(name, parent);
    return obj->AddComponent<Recorder>(name);
  }
  // Hands out the events and leaves the list empty, so each check sees only what happened since
  // the one before.
  std::vector<std::string> Take() { return std::exchange(g_events, {}); }
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, CreationFirstFrameTickInOrder) {
  Make("a");
  Recorder& b = Make("b");
  Make("c", &b.Object());
  EXPECT_EQ(Take(), (Events{"a.created", "a.enabled", "b.created", "b.enabled", "c.created", "c.enabled"}));
  driver->Step();
  // First frames and ticks are separate passes over all behaviours: no tick runs until every
  // waiting first frame is done.
  EXPECT_EQ(Take(), (Events{"a.first", "b.first", "c.first", "a.tick", "b.tick", "c.tick"}));
  driver->Step();
  EXPECT_EQ(Take(), (Events{"a.tick", "b.tick", "c.tick"}));
}

TEST_F(LifecycleTest, ObjectsMadeAndDestroyedDuringATick) {
  Recorder& a = Make("a");
  Recorder& b = Make("b");
  // A handle rather than the reference b, because it can still be asked about the object after the
  // destruction.
  Ref<SceneObject> bObj(&b.Object());
  a.onTick = [&](Recorder& self) {
    // Lets the first step pass untouched and acts in the second; in the third the count has moved
    // on, so nothing is made or destroyed again.
    if (rt->GetTime().frameCount != 2) return;
    rt->DestroyImmediate(*bObj);                     // b must not tick after this
    self.Object().GetRuntime().CreateObject("n")->AddComponent<Recorder>("n");  // ticks from the next frame
  };
  driver->Step();
  Take();
  driver->Step();
  EXPECT_EQ(Take(), (Events{"a.tick", "b.disabled", "b.destroyed", "n.created", "n.enabled"}));
  EXPECT_FALSE(bObj);
  driver->Step();
  // The first frame of n precedes a's tick because that pass comes first, although n was added
  // last.
  EXPECT_EQ(Take(), (Events{"n.first", "a.tick", "n.tick"}));
}

TEST_F(LifecycleTest, FirstFramesMadeDuringFirstFramesRunInTheSamePass) {
  struct Spawner : Behaviour {
    void OnFirstFrame() override {
      g_events.push_back("s.first");
      GetRuntime().CreateObject("late")->AddComponent<Recorder>("late");
    }
  };
  rt->CreateObject("s")->AddComponent<Spawner>();
  driver->Step();
  // The new object joins the first-frame pass that is still running, so it also ticks in this
  // frame. One made during the tick pass has to wait for the next.
  EXPECT_EQ(Take(), (Events{"s.first", "late.created", "late.enabled", "late.first", "late.tick"}));
}

TEST_F(LifecycleTest, ActivationAndEnabling) {
  Recorder& p = Make("p");
  Recorder& c = Make("c", &p.Object());
  driver->Step();
  Take();
  p.Object().SetActive(false);
  // Switching off goes from parent to child, and reaches the child's behaviour although the
  // child's own flag stays on.
  EXPECT_EQ(Take(), (Events{"p.disabled", "c.disabled"}));
  EXPECT_FALSE(c.Object().ActiveInHierarchy());
  EXPECT_TRUE(c.Object().ActiveSelf());
  driver->Step();
  EXPECT_TRUE(Take().empty());
  p.Object().SetActive(true);
  c.SetEnabled(false);
  // Neither created nor first comes again: waking a second time only enables. The child is enabled
  // along with its parent before it is disabled by itself.
  EXPECT_EQ(Take(), (Events{"p.enabled", "c.enabled", "c.disabled"}));
  driver->Step();
  EXPECT_EQ(Take(), (Events{"p.tick"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
  auto obj = rt->CreateObject("x");
  // Must come before AddComponent; on an active object the recorder would be created at once.
  obj->SetActive(false);
  obj->AddComponent<Recorder>("x");
  driver->Step();
  EXPECT_TRUE(Take().empty());
  obj->SetActive(true);
  driver->Step();
  EXPECT_EQ(Take(), (Events{"x.created", "x.enabled", "x.first", "x.tick"}));
}

TEST_F(LifecycleTest, TemplateTreeWakesWhole) {
  rt->GetTemplates().Register("Things/Pair", [](SceneObject& root) {
    root.AddComponent<Recorder>("root");
    // The child's callbacks wait until the whole tree is built.
    g_events.push_back("built-child");
    root.GetRuntime().CreateObject("child", &root)->AddComponent<Recorder>("child");
  });
  auto made = rt->Instantiate("Things/Pair");
  ASSERT_TRUE(made);
  // The object takes the last part of the template path as its name.
  EXPECT_EQ(made->Name(), "Pair");
  EXPECT_EQ(Take(), (Events{"built-child", "root.created", "root.enabled", "child.created", "child.enabled"}));
  // An unknown path gives an empty handle.
  EXPECT_FALSE(rt->Instantiate("Things/Missing"));
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryBehaviour) {
  Make("a");
  Make("b");
  driver->Step();
  Take();
  rt->SetPaused(true);
  rt->SetPaused(false);
  rt->Quit();
  // All of these are delivered inside the calls themselves, with no step in between, and each call
  // reaches every behaviour before the next begins.
  EXPECT_EQ(Take(), (Events{"a.paused", "b.paused", "a.resumed", "b.resumed", "a.quitting", "b.quitting"}));
  EXPECT_TRUE(rt->QuitRequested());
}

TEST_F(LifecycleTest, AuthoringRunsOnlyBehavioursMarkedForIt) {
  struct Authored : Recorder {
    Authored() : Recorder("authored") {}
    bool RunsWhileAuthoring() const override { return true; }
  };
  auto o = Options();
  // With playing off, a behaviour gets callbacks only if RunsWhileAuthoring says so. The plain
  // recorder is not even created.
  o.playing = false;
  Restart(o);
  Make("plain");
  rt->CreateObject("auth")->AddComponent<Authored>();
  driver->Step();
  EXPECT_EQ(Take(), (Events{"authored.created", "authored.enabled", "authored.first", "authored.tick"}));
}

TEST_F(LifecycleTest, MessagesReachEveryComponentWithAHandler) {
  auto obj = rt->CreateObject("btn");
  int clicks = 0;
  obj->AddComponent<Recorder>("r1").OnMessage("OnClick", [&] { ++clicks; });
  obj->AddComponent<Recorder>("r2").OnMessage("OnClick", [&] { clicks += 10; });
  EXPECT_TRUE(obj->SendMessage("OnClick"));
  // The handlers add 1 and 10, so 11 means that each ran exactly once and the first did not stop
  // the second.
  EXPECT_EQ(clicks, 11);
  EXPECT_FALSE(obj->SendMessage("OnPress"));
}

}  // namespace
