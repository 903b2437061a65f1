// Copies of built subtrees: what a copy takes, how it wakes up, what it leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/CopyMap.h"
#include "platform/host/Log.h"
#include "platform/host/MeshRenderer.h"
#include "platform/host/Runtime.h"
#include "platform/host/Tween.h"
#include "support/HostFixture.h"

namespace {

using host::Ref;
using host::SceneObject;
using host::Vec3;

// Every Part in this file writes here, and the list outlives a test, so CloneTest empties it in
// SetUp. Tests that look at one step only clear it again just before that step.
std::vector<std::string> g_events;

// Records its callbacks; links to a part of its own subtree and to something outside it.
class Part : public host::Behaviour {
 public:
  std::string tag;
  Ref<SceneObject> inside;
  Ref<SceneObject> outside;

  explicit Part(std::string t) : tag(std::move(t)) {}
  // Copies the base and the tag but leaves both links empty. They can't be set yet, because the
  // objects they should point to may not have been copied; OnCopied fills them in.
  Part(const Part& other) : Behaviour(other), tag(other.tag) {}
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<Part>(*this); }
  // Runs on the copy, once the copied objects can be looked up. The cast holds because Copy makes
  // a Part only from a Part. Map turns a link to a copied object into a link to its counterpart,
  // and gives an empty link for an object that was not copied.
  void OnCopied(const host::Component& original, const host::CopyMap& copies) override {
    inside = copies.Map(static_cast<const Part&>(original).inside);
    outside = copies.Map(static_cast<const Part&>(original).outside);
  }

 protected:
  // The path is read when the callback runs, so "Holder/Row.created" also proves that a copy
  // already hangs under its new parent when it wakes.
  void OnCreated() override { g_events.push_back(Object().Path() + ".created"); }
  void OnEnabled() override { g_events.push_back(Object().Path() + ".enabled"); }
  void OnFirstFrame() override { g_events.push_back(Object().Path() + ".first"); }
};

// Hears a tween's finish message on its own object, as a pooled item's script would.
class FadeListener : public host::Behaviour {
 public:
  // The implicit copy constructor copies this pointer, so original and copy write to the same list
  // and only the object name tells them apart. It must be set before the message arrives, since
  // the handler uses it unchecked.
  std::vector<std::string>* heard = nullptr;
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<FadeListener>(*this); }

 protected:
  void OnCreated() override {
    // Registered on waking, so a copy registers its own handler with its own this. A handler taken
    // over from the original would report the original's name.
    OnMessage("OnFaded", [this] { heard->push_back(Object().Name()); });
  }
};

// Has no Copy of its own.
class Plain : public host::Component {};
// Inherits Copy from a base that knows nothing of it: a copy would lose what it adds.
class Painted : public host::MeshRenderer {
 public:
  int coats = 2;
};

class CloneTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    g_events.clear();
  }
};

TEST_F(CloneTest, CopiesABuiltSubtreeWholeAndApart) {
  auto list = rt->CreateObject("List");
  auto row = rt->CreateObject("Row", list.Get());
  row->SetLayer(5);
  row->SetLocalPosition({1, 2, 3});
  row->SetLocalRotation(host::Quat::Euler(0, 90, 0));
  row->SetLocalScale({2, 2, 2});
  auto& mesh = row->AddComponent<host::MeshRenderer>();
  mesh.shape = host::Shape::Cone;
  mesh.material.color = host::Color::Red();
  row->AddComponent<host::BoxCollider>().size = {4, 1, 1};
  for (const char* name : {"icon", "label", "badge"}) rt->CreateObject(name, row.Get());
  // Switched off before glow is made below it, so the copy has to go through an inactive branch to
  // reach glow and its collider.
  row->FindChild("label")->SetActive(false);
  auto glow = rt->CreateObject("glow", row->FindChild("label"));
  glow->AddComponent<host::HexPrismCollider>().radius = 3;
  auto& part = row->AddComponent<Part>("row");
  // One link of each sort: glow lies two levels below the row, list is the row's parent and stays
  // outside what is copied.
  part.inside = glow;
  part.outside = list;

  auto copy = rt->Clone(*row, list.Get());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Name(), "Row");
  EXPECT_EQ(copy->Parent(), list.Get());
  // The row is child 0 of the list, and the copy is added after it as child 1.
  EXPECT_EQ(copy->SiblingIndex(), 1);
  EXPECT_EQ(copy->Layer(), 5);
  EXPECT_EQ(copy->LocalPosition().y, 2);
  // Compared with the original's own direction, within rounding, so the check does not depend on
  // how Euler builds the rotation.
  EXPECT_NEAR(copy->Forward().x, row->Forward().x, 1e-6);
  EXPECT_EQ(copy->LocalScale().z, 2);
  // The row was put together by hand, not made from a template, so its copy has no template to
  // name either.
  EXPECT_EQ(copy->TemplatePath(), "");
  std::vector<std::string> names;
  for (SceneObject* c : copy->Children()) names.push_back(c->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"icon", "label", "badge"}));
  EXPECT_FALSE(copy->FindChild("label")->ActiveSelf());

  auto* copiedMesh = copy->GetComponent<host::MeshRenderer>();
  ASSERT_NE(copiedMesh, nullptr);
  EXPECT_NE(copiedMesh, &mesh);
  // A component knows its object; the copied one must name the new row, or its work would land on
  // the old one.
  EXPECT_EQ(&copiedMesh->Object(), copy.Get());
  EXPECT_EQ(copiedMesh->shape, host::Shape::Cone);
  // Green tells the colours apart: red has none, white has some. Here it shows that the material
  // came over; after the change to white below it shows that the two materials are separate.
  EXPECT_EQ(copiedMesh->material.color.g, 0);
  EXPECT_EQ(copy->GetComponent<host::BoxCollider>()->size.x, 4);
  auto* copiedGlow = copy->FindChild("label/glow");
  ASSERT_NE(copiedGlow, nullptr);
  EXPECT_EQ(copiedGlow->GetComponent<host::HexPrismCollider>()->radius, 3);

  // Links into the subtree follow the copy; links out of it are the copy's own business.
  auto* copiedPart = copy->GetComponent<Part>();
  EXPECT_EQ(copiedPart->inside.Get(), copiedGlow);
  // The list is alive and is even the copy's parent, yet the link is empty: Map answers by what
  // was copied, not by what exists.
  EXPECT_FALSE(copiedPart->outside);

  copiedMesh->material.color = host::Color::White();
  EXPECT_EQ(mesh.material.color.g, 0);  // apart: changing the copy leaves the original
  // Takes the original row and its children away and lets a frame pass. Had the copy shared or
  // borrowed those children, its count would drop below 3.
  rt->DestroyImmediate(*row);
  driver->Step();
  EXPECT_EQ(copy->ChildCount(), 3);
}

TEST_F(CloneTest, ACopyWakesLikeANewObject) {
  auto row = rt->CreateObject("Row");
  row->AddComponent<Part>("a");
  // The part is added while the object is active, so the original has already been created and
  // enabled before it is switched off. The copy must not inherit that history: it gets its own
  // created call when it is first activated.
  rt->CreateObject("Off", row.Get())->AddComponent<Part>("b");
  row->FindChild("Off")->SetActive(false);
  rt->CreateObject("Idle", row.Get())->AddComponent<Part>("c").SetEnabled(false);
  driver->Step();
  // The step has used up the original's callbacks, so whatever is recorded from here on comes from
  // the copy.
  g_events.clear();

  auto holder = rt->CreateObject("Holder");
  auto copy = rt->Clone(*row, holder.Get());
  // At once: the active, enabled ones are created and enabled; the inactive one waits.
  EXPECT_EQ(g_events, (std::vector<std::string>{"Holder/Row.created", "Holder/Row.enabled",
                                                "Holder/Row/Idle.created"}));
  // The enabled flag is copied too, which is why Idle gets its created call but no enabled call.
  EXPECT_FALSE(copy->FindChild("Idle")->GetComponent<Part>()->Enabled());
  g_events.clear();
  driver->Step();
  // The first frame goes to enabled parts on active objects: Idle is disabled and Off is inactive,
  // which leaves the row alone.
  EXPECT_EQ(g_events, (std::vector<std::string>{"Holder/Row.first"}));
  g_events.clear();
  copy->FindChild("Off")->SetActive(true);
  // Activation wakes the part inside the SetActive call; no step is needed for these two events.
  EXPECT_EQ(g_events, (std::vector<std::string>{"Holder/Row/Off.created", "Holder/Row/Off.enabled"}));

  // A copy made under an object that is still being built waits for it.
  rt->GetTemplates().Register("Rows/Two", [&](SceneObject& root) {
    auto first = rt->CreateObject("Cell", &root);
    first->AddComponent<Part>("cell");
    // The source has not woken yet either, so the copy is taken from an object still waiting for
    // its callbacks. The returned handle is dropped, and the copy lives on under root.
    rt->Clone(*first, &root);
  });
  g_events.clear();
  auto two = rt->Instantiate("Rows/Two");
  // Both cells have the same name, so the pairs look alike: the first cell wakes fully, then its
  // copy. The root has no Part and adds nothing.
  EXPECT_EQ(g_events, (std::vector<std::string>{"Two/Cell.created", "Two/Cell.enabled", "Two/Cell.created",
                                                "Two/Cell.enabled"}));
}

TEST_F(CloneTest, AComponentThatCannotBeCopiedIsLeftOutWithAnError) {
  auto row = rt->CreateObject("Row");
  auto cell = rt->CreateObject("Cell", row.Get());
  cell->AddComponent<Plain>();
  cell->AddComponent<host::BoxCollider>();
  rt->CreateObject("Tint", row.Get())->AddComponent<Painted>();

  host::LogCapture log;
  auto copy = rt->Clone(*row, nullptr);
  ASSERT_TRUE(copy);
  // One error for each component left out, in child order, with the class name and the path of the
  // original object. The copy itself still succeeds.
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{
                "cannot copy the (anonymous namespace)::Plain of Row/Cell; the copy goes without it",
                "cannot copy the (anonymous namespace)::Painted of Row/Tint; the copy goes without it",
            }));
  EXPECT_EQ(copy->FindChild("Cell")->Components().size(), 1u);
  EXPECT_NE(copy->FindChild("Cell")->GetComponent<host::BoxCollider>(), nullptr);
  // Not even a bare MeshRenderer is left on Tint: the component is dropped whole rather than cut
  // down to its base.
  EXPECT_EQ(copy->FindChild("Tint")->GetComponent<host::MeshRenderer>(), nullptr);
}

TEST_F(CloneTest, ATemplateObjectThatCannotBeCopiedIsMadeAgain) {
  // Counts runs of the lamp's builder: one for Instantiate and one for the copy make 2.
  int built = 0;
  rt->GetTemplates().Register("Props/Lamp", [&](SceneObject& root) {
    ++built;
    // This component makes the lamp impossible to copy as it stands, so Clone has to run the
    // template again.
    root.AddComponent<Plain>();
    rt->CreateObject("Bulb", &root);
  });
  rt->GetTemplates().Register("Props/Stone",
                              [&](SceneObject& root) { root.AddComponent<host::BoxCollider>(); });
  auto shelf = rt->CreateObject("Shelf");
  auto lamp = rt->Instantiate("Props/Lamp", shelf.Get());
  // Name and place are set after the template has run, so a remade lamp would lose them unless
  // Clone carried them over.
  lamp->SetName("Left");
  lamp->SetLocalPosition({5, 0, 0});
  rt->CreateObject("Extra", lamp.Get());  // not in the template: the remade lamp goes without it
  auto stone = rt->Instantiate("Props/Stone", shelf.Get());
  stone->GetComponent<host::BoxCollider>()->size = {3, 3, 3};  // copyable: the copy keeps this

  host::LogCapture log;
  auto copy = rt->Clone(*shelf, nullptr);
  // Nothing is reported, because the second run of the template brings the Plain back and the copy
  // lacks no component.
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(built, 2);
  SceneObject* left = copy->FindChild("Left");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->TemplatePath(), "Props/Lamp");
  EXPECT_EQ(left->LocalPosition().x, 5);
  EXPECT_NE(left->GetComponent<Plain>(), nullptr);
  EXPECT_NE(left->FindChild("Bulb"), nullptr);
  EXPECT_EQ(left->FindChild("Extra"), nullptr);
  // The template never sets a size, so 3 can only come from the changed original: the stone was
  // copied, not remade.
  EXPECT_EQ(copy->FindChild("Stone")->GetComponent<host::BoxCollider>()->size.y, 3);
}

TEST_F(CloneTest, OnlyATopLevelCopyIsKeptAcrossScenes) {
  auto root = rt->CreateObject("UIRoot");
  root->KeepAcrossScenes();
  EXPECT_TRUE(rt->Clone(*root, nullptr)->KeptAcrossScenes());
  auto holder = rt->CreateObject("Holder");
  EXPECT_FALSE(rt->Clone(*root, holder.Get())->KeptAcrossScenes());
}

// Tween ends reach their handlers as messages; copies of tweens keep messages, not callbacks.
class TweenMessageTest : public testsupport::HostTest {};

TEST_F(TweenMessageTest, AFinishMessageClimbsToTheFirstHandler) {
  driver->SetDt(0.1f);
  auto top = rt->CreateObject("Screen");
  auto panel = rt->CreateObject("Panel", top.Get());
  auto fade = rt->CreateObject("Fade", panel.Get());
  auto& tw = fade->AddComponent<host::TweenAlpha>();
  tw.duration = 0.2f;
  // Sent in this order when the tween ends, after the callbacks. Each message looks for its
  // handler separately, starting at the tween's own object.
  tw.onFinishedMessages = {"OnFadeDone", "OnClosed"};
  std::vector<std::string> seen;
  tw.AddOnFinished([&] { seen.push_back("callback"); });
  auto& listener = panel->AddComponent<Part>("panel");
  listener.OnMessage("OnFadeDone", [&] {
    // Handlers take no arguments, so current is how they learn which tween ended. It is set only
    // while the finish is being delivered, as the checks before and after the run show.
    ASSERT_TRUE(host::Tween::current);
    seen.push_back("panel:" + host::Tween::current->Object().Name());
  });
  top->AddComponent<Part>("top").OnMessage("OnFadeDone", [&] { seen.push_back("top"); });
  top->GetComponent<Part>()->OnMessage("OnClosed", [&] { seen.push_back("top closed"); });

  EXPECT_FALSE(host::Tween::current);
  tw.PlayForward();
  // 0.2 s at 0.1 s a frame takes two frames; the other two would show a finish that is reported
  // twice.
  driver->StepFrames(4);
  // The panel handles the first, so the screen never hears it; nobody below the screen handles
  // the second.
  EXPECT_EQ(seen, (std::vector<std::string>{"callback", "panel:Fade", "top closed"}));
  EXPECT_FALSE(host::Tween::current);
}

TEST_F(TweenMessageTest, ACopySharesNoHandlersWithItsOriginal) {
  driver->SetDt(0.1f);
  auto holder = rt->CreateObject("Holder");
  auto item = rt->CreateObject("Item", holder.Get());
  int originalCalls = 0, messages = 0;
  {
    // Handlers capture the original's own parts, as a screen's would.
    auto& part = item->AddComponent<Part>("item");
    auto& tw = item->AddComponent<host::TweenPosition>();
    tw.to = {0, 1, 0};
    tw.duration = 0.1f;
    tw.onFinishedMessages = {"OnMoved"};
    // Captures a reference to the original's part, which dies with the item below. A copy that
    // kept this callback would write to a destroyed part.
    tw.AddOnFinished([&originalCalls, &part] {
      ++originalCalls;
      part.tag += "!";
    });
    part.OnMessage("OnPoke", [&part] { part.tag += "?"; });
  }
  holder->AddComponent<Part>("holder").OnMessage("OnMoved", [&] { ++messages; });

  auto copy = rt->Clone(*item, holder.Get());
  rt->DestroyImmediate(*item);
  driver->Step();
  ASSERT_FALSE(item);

  EXPECT_FALSE(copy->SendMessage("OnPoke"));
  auto* tw = copy->GetComponent<host::TweenPosition>();
  tw->PlayForward();
  driver->StepFrames(3);
  // The settings did come over: the copied tween still ends at y = 1.
  EXPECT_FLOAT_EQ(copy->LocalPosition().y, 1);
  EXPECT_EQ(originalCalls, 0);
  // The message name is copied as well, so the copy's finish climbs from the item to the holder
  // and is counted once.
  EXPECT_EQ(messages, 1);
  // Neither "!" nor "?" was added, so no handler of the original ran on the copy's part.
  EXPECT_EQ(copy->GetComponent<Part>()->tag, "item");
}

TEST_F(TweenMessageTest, ACopysFinishReachesTheCopyNotTheOriginal) {
  driver->SetDt(0.1f);
  std::vector<std::string> heard;
  auto pool = rt->CreateObject("Pool");
  auto item = rt->CreateObject("A", pool.Get());
  item->AddComponent<FadeListener>().heard = &heard;
  auto& tw = rt->CreateObject("Fade", item.Get())->AddComponent<host::TweenAlpha>();
  tw.duration = 0.1f;
  tw.onFinishedMessages = {"OnFaded"};

  auto copy = rt->Clone(*item, pool.Get());
  // The listener reads the name when the message arrives, so renaming after the copy is early
  // enough.
  copy->SetName("B");
  copy->FindChild("Fade")->GetComponent<host::TweenAlpha>()->PlayForward();
  driver->StepFrames(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"B"}));
  // The original must still work after being copied, and its message must reach its own listener
  // alone.
  tw.PlayForward();
  driver->StepFrames(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"B", "A"}));
}

}  // namespace
