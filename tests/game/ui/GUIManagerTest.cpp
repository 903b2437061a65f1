/*
 * Exercises the interface manager's screens, popups and pointer checks on templates built from the
 * string literals below. The test screens write their callbacks to one shared list and each popup
 * writes to its own, so exact orders can be compared. Component types are registered once for the
 * suite, the template files are written before each test, and the test then starts the interface
 * with screen A as the current one. Fades are checked by advancing the driver's time.
 */
#include <gtest/gtest.h>

#include "game/ui/GUIManager.h"
#include "game/ui/InterfaceFixture.h"
#include "platform/host/Collider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ComponentTypes.h"
#include "platform/widgets/Sprite.h"

namespace {

// Shared by the screens so that the order of calls between two of them can be read. Starting the
// interface already records "A.OnActive", so tests that look at later calls clear it first.
std::vector<std::string> g_calls;

class RecordingScreen : public game::ScreenBase {
 public:
  std::string tag;
  int firstTimeInits = 0;
  void OnActive() override {
    g_calls.push_back(tag + ".OnActive");
    ScreenBase::OnActive();
  }
  void OnDeactive() override { g_calls.push_back(tag + ".OnDeactive"); }
  // Counted instead of added to g_calls, so the order checks there need not allow for it.
  void firstTimeInit() override {
    ++firstTimeInits;
    ScreenBase::firstTimeInit();
  }
  void OnBackBtnClick() override { g_calls.push_back(tag + ".OnBackBtnClick"); }
  // Copying through the base class keeps the derived type and the tag read from the template.
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<RecordingScreen>(*this); }
  // Describing the tag is what lets the "tag" entry of the template reach the screen; the base
  // fields come first.
  template <class V>
  void describe(V& v) {
    ScreenBase::describe(v);
    v("tag", tag);
  }
};

class RecordingPopup : public game::PopupBase {
 public:
  // The same name is used for the registered component type and for the template file under
  // Popups.
  static constexpr const char* CLASS_NAME = "RecordingPopup";
  std::vector<std::string> seen;
  game::PopupArgs args;
  void OnCreate(const game::PopupArgs& a) override {
    seen.push_back("OnCreate");
    args = a;
  }
  template <class V>
  void describe(V& v) {
    PopupBase::describe(v);
  }

 protected:
  // Sets the callback here because OnCreate would be too late: a popup without a fade reports
  // OnShowFinished before OnCreate runs.
  void OnCreated() override {
    OnShowFinished = [this] { seen.push_back("OnShowFinished"); };
  }
};

// Records like its base but has its own template, with neither a fade nor a backdrop, so tests can
// tell what those two add.
class QuietPopup : public RecordingPopup {
 public:
  static constexpr const char* CLASS_NAME = "QuietPopup";
};

// "Go" carries the only collider of the screen, which makes it the target for taps and raycasts.
constexpr const char* kScreen = R"({
  "components": [ { "type": "Widget", "size": [1280, 720] }, { "type": "RecordingScreen", "tag": "%TAG%" } ],
  "children": [
    { "name": "Go", "components": [ { "type": "Sprite", "spriteName": "white", "size": [200, 80] },
                                    { "type": "BoxCollider" }, { "type": "Button", "onClick": ["OnGo"] } ] },
    { "name": "Pool", "children": [ { "name": "Item", "active": false,
                                      "components": [ { "type": "Label", "text": "item" } ] } ] },
    { "name": "Grid", "components": [ { "type": "Grid", "cellWidth": 100 } ],
      "children": [ { "name": "Cell", "components": [ { "type": "Label" } ] } ] } ]
})";

// The two panels have different depths, 5 and 1, so a test can see that the stacking offset is
// added to both and does not replace them.
constexpr const char* kPopup = R"({
  "components": [ { "type": "Panel", "depth": 5 }, { "type": "RecordingPopup" } ],
  "children": [
    { "name": "BlackSprite", "components": [ { "type": "Sprite", "spriteName": "white", "color": "#00000099" } ] },
    { "name": "Inner", "components": [ { "type": "Panel", "depth": 1 } ] } ]
})";

constexpr const char* kQuietPopup = R"({
  "components": [ { "type": "Panel" }, { "type": "QuietPopup", "fadeOnShow": false } ]
})";

// The 5 is the length of "%TAG%". The placeholder has to stay in the template, since replace()
// throws when find() comes back with nothing.
std::string ScreenText(const std::string& tag) {
  std::string s = kScreen;
  s.replace(s.find("%TAG%"), 5, tag);
  return s;
}

class GUIManagerTest : public testsupport::InterfaceTest {
 protected:
  static void SetUpTestSuite() {
    widgets::ComponentTypes::Register<RecordingScreen>("RecordingScreen");
    widgets::ComponentTypes::Register<RecordingPopup>("RecordingPopup");
    widgets::ComponentTypes::Register<QuietPopup>("QuietPopup");
  }
  void SetUp() override {
    InterfaceTest::SetUp();
    // The list is global, so entries of the previous test would otherwise still be there.
    g_calls.clear();
    Write("Screens/ScreenA.json", ScreenText("A"));
    Write("Screens/ScreenB.json", ScreenText("B"));
    Write("Popups/RecordingPopup.json", kPopup);
    Write("Popups/QuietPopup.json", kQuietPopup);
  }
  // Gives null when the screen is missing or of another type.
  RecordingScreen* Screen(game::GUIManager& m, const std::string& name) {
    return dynamic_cast<RecordingScreen*>(m.GetScreen(name, false));
  }
};

TEST_F(GUIManagerTest, DefaultScreenIsLoadedNamedAndCurrentOnTheFirstFrame) {
  game::GUIManager& m = Start("A");
  RecordingScreen* a = Screen(m, "A");
  ASSERT_TRUE(a);
  // The file is called ScreenA, but the object is named just "A", and the paths in the tests below
  // depend on that.
  EXPECT_EQ(a->Object().Path(), "UIRoot/ScreenContainer/A");
  EXPECT_TRUE(a->Object().ActiveInHierarchy());
  EXPECT_EQ(m.activeScreen.Get(), a);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnActive"}));
}

TEST_F(GUIManagerTest, SwitchingDeactivatesTheOldScreenAndRunsTheCallbackBeforeOnActive) {
  game::GUIManager& m = Start("A");
  g_calls.clear();
  // The callback runs between the two screens' own calls, so it can prepare the new screen before
  // its OnActive.
  m.SetScreen("B", [](game::ScreenBase*) { g_calls.push_back("callback"); });
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnDeactive", "callback", "B.OnActive"}));
  EXPECT_FALSE(Screen(m, "A")->Object().ActiveSelf());
  EXPECT_EQ(m.CurrentScreenName(), "B");

  g_calls.clear();
  game::ScreenBase* again = m.SetScreen("B", [](game::ScreenBase*) { g_calls.push_back("callback"); });
  EXPECT_EQ(again, Screen(m, "B"));
  EXPECT_TRUE(g_calls.empty()) << "switching to the current screen runs nothing";
}

TEST_F(GUIManagerTest, FirstTimeInitRunsAgainOnTheFirstActivationAfterTheScreensFirstFrame) {
  game::GUIManager& m = Start("A");
  RecordingScreen* a = Screen(m, "A");
  EXPECT_EQ(a->firstTimeInits, 1);  // activated before its first frame
  driver->Step();                   // its first frame clears the flag
  m.SetScreen("B", nullptr);
  m.SetScreen("A", nullptr);
  // This activation is the first since the screen's first frame, so the count goes from 1 to 2.
  // The one after the next frame adds nothing.
  EXPECT_EQ(a->firstTimeInits, 2);
  driver->Step();
  m.SetScreen("B", nullptr);
  m.SetScreen("A", nullptr);
  EXPECT_EQ(a->firstTimeInits, 2);
}

TEST_F(GUIManagerTest, BackKeyReachesTheScreenOnlyWithoutAnOpenPopup) {
  game::GUIManager& m = Start("A");
  g_calls.clear();
  m.CreatePopup<QuietPopup>();
  driver->PressKey(host::Key::Escape);
  driver->Step();
  EXPECT_TRUE(g_calls.empty());
  m.ClearPopups(false);
  driver->PressKey(host::Key::Escape);
  driver->Step();
  // One entry, not two: the press made while the popup was open is dropped and does not arrive
  // later.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnBackBtnClick"}));
}

TEST_F(GUIManagerTest, PopupsStackWithDepthAndDistanceByCountAndKind) {
  game::GUIManager& m = Start("A");
  struct Case {
    bool typed;
    // Open popups including the new one. Typed creation places it at -600 - 300 * n, so -900 and
    // -1200; creation by name at -20 - 10 * n, so -30 and -40.
    int n;
    float z;
  };
  // Typed creation steps 300 units toward the camera per popup, by name 10.
  for (Case c : {Case{true, 1, -900}, Case{true, 2, -1200}}) {
    RecordingPopup* p = m.CreatePopup<RecordingPopup>();
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->Object().LocalPosition().z, c.z);
    auto* panel = p->Object().GetComponent<widgets::Panel>();
    // The second popup gets 205 for its root and 201 for its inner panel. Both lie above the first
    // popup's 105, and the distance of 4 between them stays as in the template.
    EXPECT_EQ(panel->depth, 5 + c.n * 100);
    EXPECT_EQ(panel->sortingOrder, panel->depth);
    EXPECT_EQ(p->Object().FindChild("Inner")->GetComponent<widgets::Panel>()->depth, 1 + c.n * 100);
  }
  // Emptying the stack brings the count back to 0, so the popups created by name start at n = 1
  // again.
  m.ClearPopups(false);
  driver->Step();
  for (Case c : {Case{false, 1, -30}, Case{false, 2, -40}}) {
    game::PopupBase* p = m.CreatePopup("RecordingPopup");
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->Object().LocalPosition().z, c.z);
    EXPECT_EQ(p->Object().GetComponent<widgets::Panel>()->depth, 5 + c.n * 100);
  }
  EXPECT_EQ(m.activedPopupCount, 2);
}

TEST_F(GUIManagerTest, FadeTimingAndShowFinishedOrder) {
  game::GUIManager& m = Start("A");
  QuietPopup* quiet = m.CreatePopup<QuietPopup>({true});
  // Without a fade the popup is fully shown during creation, before OnCreate hands it the
  // arguments.
  EXPECT_EQ(quiet->seen, (std::vector<std::string>{"OnShowFinished", "OnCreate"}));
  EXPECT_FLOAT_EQ(quiet->Object().GetComponent<widgets::Panel>()->alpha, 1);
  // The fallback is false, so true can come only from the argument that was passed.
  EXPECT_EQ(game::ArgOr(quiet->args, 0, false), true);

  struct Case {
    bool typed;
    double fade;
  };
  for (Case c : {Case{true, 0.1}, Case{false, 0.2}}) {
    RecordingPopup* p = c.typed ? m.CreatePopup<RecordingPopup>()
                                : dynamic_cast<RecordingPopup*>(m.CreatePopup("RecordingPopup"));
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->Object().GetComponent<widgets::Panel>()->alpha, 0.2f);
    // Looks 0.03 s before and 0.03 s after the expected end: at 0.07 and 0.13 s for typed
    // creation, at 0.17 and 0.23 s for creation by name.
    driver->RunFor(c.fade - 0.03);
    EXPECT_EQ(p->seen, (std::vector<std::string>{"OnCreate"}));
    driver->RunFor(0.06);
    EXPECT_EQ(p->seen, (std::vector<std::string>{"OnCreate", "OnShowFinished"}));
    EXPECT_FLOAT_EQ(p->Object().GetComponent<widgets::Panel>()->alpha, 1);
  }
}

TEST_F(GUIManagerTest, BackdropTakesTouchesMeantForTheScreenBehind) {
  game::GUIManager& m = Start("A");
  host::SceneObject* go = rt->Find("UIRoot/ScreenContainer/A/Go");
  ASSERT_TRUE(go);
  int clicks = 0;
  go->GetComponent<widgets::Button>()->OnClicked.Subscribe([&] { ++clicks; });
  EXPECT_TRUE(testsupport::TapObject(*driver, "UIRoot/ScreenContainer/A/Go"));
  EXPECT_EQ(clicks, 1);

  QuietPopup* quiet = m.CreatePopup<QuietPopup>();
  EXPECT_FALSE(quiet->Object().GetComponentInChildren<host::BoxCollider>(true)) << "no backdrop, no collider";
  EXPECT_TRUE(testsupport::TapObject(*driver, "UIRoot/ScreenContainer/A/Go"));
  EXPECT_EQ(clicks, 2) << "a popup without a backdrop lets touches through";

  RecordingPopup* p = m.CreatePopup<RecordingPopup>();
  host::SceneObject* black = p->Object().FindChild("BlackSprite");
  // The template gives BlackSprite no collider, so this one was added while the popup was created.
  // At 3000 a side it covers the 1280 by 720 screen and with it the button.
  auto* box = black->GetComponent<host::BoxCollider>();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->size, (host::Vec3{3000, 3000, 0}));
  EXPECT_EQ(black->GetComponent<widgets::Sprite>()->size, (host::Vec2{3000, 4000}));
  EXPECT_TRUE(testsupport::TapObject(*driver, "UIRoot/ScreenContainer/A/Go"));
  EXPECT_EQ(clicks, 2) << "the backdrop is on top of the button";
}

TEST_F(GUIManagerTest, DismissFadesCountsDownAndDestroysAfterTheFade) {
  game::GUIManager& m = Start("A");
  RecordingPopup* p = m.CreatePopup<RecordingPopup>();
  // The reference turns false once the object is destroyed, which a plain pointer could not show.
  host::Ref<host::SceneObject> obj(&p->Object());
  p->Dismiss();
  // Both the mark and the count change at once, while the object lives on for its fade: still
  // there after 0.15 s, gone after 0.25 s.
  EXPECT_TRUE(p->destroyed);
  EXPECT_EQ(m.activedPopupCount, 0);
  driver->RunFor(0.15);
  EXPECT_TRUE(obj);
  driver->RunFor(0.1);
  EXPECT_FALSE(obj);

  // One popup with a fade and one without, so clearing has to deal with both kinds. The count
  // drops at once, and the container is empty by 0.3 s.
  m.CreatePopup<RecordingPopup>();
  m.CreatePopup<QuietPopup>();
  m.ClearPopups(true);
  EXPECT_EQ(m.activedPopupCount, 0);
  driver->RunFor(0.3);
  EXPECT_EQ(rt->Find("UIRoot/PopupContainer")->ChildCount(), 0);
}

TEST_F(GUIManagerTest, MissingPopupTemplateGivesNoneAndCountsNothing) {
  game::GUIManager& m = Start("A");
  EXPECT_EQ(m.CreatePopup("NoSuchPopup"), nullptr);
  // Depth and distance follow this count, so a failed creation must not raise it, or the next
  // popup would be placed one level too far.
  EXPECT_EQ(m.activedPopupCount, 0);
  EXPECT_EQ(rt->Find("UIRoot/PopupContainer")->ChildCount(), 0);
}

TEST_F(GUIManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsState) {
  game::GUIManager& m = Start("A");
  m.CreatePopup<QuietPopup>();
  auto second = rt->Instantiate("UI/UIRoot");
  driver->Step();
  EXPECT_EQ(game::GUIManager::instance.Get(), &m);
  // Passes whether the whole second root is gone or only its manager component.
  EXPECT_FALSE(second && second->GetComponent<game::GUIManager>());
  EXPECT_EQ(m.activedPopupCount, 1);
  EXPECT_TRUE(Screen(m, "A"));
}

TEST_F(GUIManagerTest, WorldPointsMapOntoTheInterfaceOverTheSamePixel) {
  game::GUIManager& m = Start("A");
  auto cam = rt->CreateObject("WorldCamera");
  auto& world = cam->AddComponent<host::Camera>();
  world.isMain = true;
  // The world camera leaves out the interface layer, which has a camera of its own.
  world.cullingMask = ~host::Layers::Mask(host::Layers::UI);
  cam->SetRotation(host::Quat::Euler(50, 20, 0));
  cam->SetPosition({3, 20, -15});
  host::Vec3 point{1.5f, 0.5f, 2};
  // The two points lie in different places and are seen by different cameras, so they can be
  // compared only after projection. x and y must agree to 0.05 of a pixel; z is depth and is left
  // out.
  host::Vec3 onUi = m.GetUIPosByWorldPos(point);
  host::Vec3 a = world.WorldToScreen(point);
  host::Vec3 b = m.uiCamera.Get(m.Object())->WorldToScreen(onUi);
  EXPECT_NEAR(a.x, b.x, 0.05);
  EXPECT_NEAR(a.y, b.y, 0.05);
}

TEST_F(GUIManagerTest, UiRaycastSeesInterfaceCollidersOnly) {
  game::GUIManager& m = Start("A");
  auto cam = rt->CreateObject("WorldCamera");
  cam->AddComponent<host::Camera>().cullingMask = ~host::Layers::Mask(host::Layers::UI);
  auto at = testsupport::ScreenPointOf(*rt, *rt->Find("UIRoot/ScreenContainer/A/Go"));
  ASSERT_TRUE(at);
  driver->MovePointer(*at);
  driver->Step();
  EXPECT_TRUE(m.CheckUIRaycast());
  // Close to a corner and away from "Go", so no collider of the screen lies under the pointer.
  driver->MovePointer({5, 5});
  driver->Step();
  EXPECT_FALSE(m.CheckUIRaycast());
}

}  // namespace
