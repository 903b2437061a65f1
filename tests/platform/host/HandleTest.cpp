// Handles read none after every kind of destruction; find-by-path sees active objects only.
#include <gtest/gtest.h>

#include "platform/host/Runtime.h"
#include "support/HostFixture.h"

namespace {

using host::Behaviour;
using host::Ref;
using host::SceneObject;

class HandleTest : public testsupport::HostTest {};

struct Kind {
  const char* name;
  // Called on the parent only; the child and its component have to go with it.
  std::function<void(host::Runtime&, SceneObject&)> destroy;
  // For the end-of-frame kind this is 0: the handle still reads the object right after the call,
  // before any frame has run.
  int framesStillAlive;  // frames after which the handle still reads the object
  int framesUntilGone;
};

TEST_F(HandleTest, ReadNoneAfterEachKindOfDestruction) {
  const Kind kinds[] = {
      {"immediate", [](host::Runtime& r, SceneObject& o) { r.DestroyImmediate(o); }, 0, 0},
      {"end of frame", [](host::Runtime& r, SceneObject& o) { r.Destroy(o); }, 0, 1},
      // 0.5 s at 0.1 s a frame: alive after 4 frames, gone after the 5th.
      {"delayed", [](host::Runtime& r, SceneObject& o) { r.Destroy(o, 0.5f); }, 4, 5},
  };
  driver->SetDt(0.1f);
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    auto parent = rt->CreateObject("p");
    auto child = rt->CreateObject("c", parent.Get());
    Ref<Behaviour> comp(&child->AddComponent<Behaviour>());
    k.destroy(*rt, *parent);
    driver->StepFrames(k.framesStillAlive);
    // Skipped for the immediate kind, whose handles are already empty when the call returns.
    if (k.framesUntilGone > 0) {
      EXPECT_TRUE(parent && child && comp);
    }
    // Runs just the remaining frames: 5 - 4 = 1 for the delayed kind, 1 - 0 = 1 for end of frame,
    // none for immediate.
    driver->StepFrames(k.framesUntilGone - k.framesStillAlive);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(comp);
  }
}

TEST_F(HandleTest, SceneLoadEndsHandlesOfReplacedObjects) {
  rt->AddScene({"a", [](host::Runtime& r) { r.CreateObject("fromA"); }});
  rt->AddScene({"b", [](host::Runtime& r) { r.CreateObject("fromB"); }});
  // Scenes are numbered in the order they were added. The scene's objects exist as soon as the
  // call returns, without a step.
  rt->LoadScene(0);
  Ref<SceneObject> a(rt->Find("fromA"));
  ASSERT_TRUE(a);
  rt->LoadScene(1);
  EXPECT_FALSE(a);
}

TEST_F(HandleTest, EqualityFollowsLiveness) {
  auto a = rt->CreateObject("a");
  Ref<SceneObject> copy = a;
  Ref<SceneObject> none;
  EXPECT_TRUE(copy == a);
  EXPECT_FALSE(copy == none);
  rt->DestroyImmediate(*a);
  // A handle whose object is gone equals an empty one, though it was set to an object before.
  EXPECT_TRUE(copy == none);
}

TEST_F(HandleTest, FindByPathSkipsInactiveObjects) {
  auto ui = rt->CreateObject("UI");
  auto screen = rt->CreateObject("Screen", ui.Get());
  // Comes first among the children, so a search that stopped at the first matching name would end
  // here.
  auto hidden = rt->CreateObject("Btn", screen.Get());
  hidden->SetActive(false);
  auto shown = rt->CreateObject("Btn", screen.Get());  // same name, active: found instead
  rt->CreateObject("Label", shown.Get());

  EXPECT_EQ(rt->Find("UI/Screen/Btn"), shown.Get());
  EXPECT_EQ(rt->Find("UI/Screen/Btn/Label"), shown->Child(0));
  EXPECT_EQ(rt->Find("/UI/Screen"), screen.Get());
  EXPECT_EQ(rt->Find("Screen"), nullptr);  // paths start at the top level
  screen->SetActive(false);
  // The button's own flag is still on; its inactive parent is enough to hide it.
  EXPECT_EQ(rt->Find("UI/Screen/Btn"), nullptr);
  // Descendant lookup includes inactive objects.
  EXPECT_EQ(ui->FindChild("Screen/Btn"), hidden.Get());
  EXPECT_EQ(ui->FindChild("Screen/Nope"), nullptr);
}

TEST_F(HandleTest, TransformsComposeThroughParents) {
  auto p = rt->CreateObject("p");
  p->SetPosition({10, 0, 0});
  p->SetRotation(host::Quat::AngleAxis(90, host::Vec3::Up()));
  p->SetLocalScale({2, 2, 2});
  auto c = rt->CreateObject("c", p.Get());
  c->SetLocalPosition({0, 0, 1});
  // The parent scales (0, 0, 1) to (0, 0, 2), turns it to (2, 0, 0) and then adds its own
  // position, which gives x = 10 + 2 = 12.
  host::Vec3 w = c->Position();
  EXPECT_NEAR(w.x, 12, 1e-5);  // +z turned 90° about y is +x, scaled by 2
  EXPECT_NEAR(w.z, 0, 1e-5);
  // Takes a world position, so the local one has to be worked back through the parent's turn and
  // scale.
  c->SetPosition({10, 3, -4});
  EXPECT_NEAR((c->Position() - host::Vec3{10, 3, -4}).Length(), 0, 1e-5);
  c->SetParent(nullptr);  // keeps its place in the world
  EXPECT_NEAR((c->Position() - host::Vec3{10, 3, -4}).Length(), 0, 1e-5);
  EXPECT_EQ(c->Parent(), nullptr);

  // The direction need not have length 1: (1, 0, 1) is √2 long, and Forward returns 1/√2 ≈ 0.7071
  // for x and z.
  c->SetForward({1, 0, 1});
  host::Vec3 f = c->Forward();
  EXPECT_NEAR(f.x, 0.70710677f, 1e-5);
  EXPECT_NEAR(f.z, 0.70710677f, 1e-5);
}

}  // namespace
