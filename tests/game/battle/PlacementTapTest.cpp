// Placement by taps, played as a player would: at screen points through the real hit tests, over
// a level built from a small file with the interface root in front of it.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include "game/battle/GameManager.h"
#include "game/boot/Interface.h"
#include "game/boot/LevelSceneBuilder.h"
#include "game/config/ConfigsManager.h"
#include "game/map/ColumnVisuals.h"
#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "game/ui/GUIManager.h"
#include "game/units/CharacterArt.h"
#include "game/units/Unit.h"
#include "game/units/UnitTemplate.h"
#include "platform/host/Assets.h"
#include "platform/host/Event.h"
#include "platform/touch/TouchInputController.h"
#include "platform/widgets/Button.h"
#include "support/GameFixture.h"
#include "support/InterfaceDriver.h"

namespace {

using game::GameManager;
using game::HexColumn;
using game::Unit;

// Two types are enough for the budget tests: from 10, a Foot leaves 6, which buys another Foot but
// no Brute. The level text lists them as Foot, Brute, so type 0 costs 4 and type 1 costs 7.
const char* kUnits = R"({
  "Foot":  {"speed": 3, "damage": 10, "hp": 30, "range": 0, "character": "Swordsman", "cost": 4, "weapon": "Sword"},
  "Brute": {"speed": 2, "damage": 25, "hp": 60, "range": 0, "character": "Spearman", "cost": 7, "weapon": "Sword"}
})";

// An interface with one button in the bottom left corner, nothing else.
const char* kRoot = R"({
  "position": [0, -1000, 0],
  "components": [
    { "type": "UIRoot" }, { "type": "UIInput" },
    { "type": "GUIManager", "uiCamera": "Camera", "popUpContainer": "PopupContainer",
      "ScreenContainer": "ScreenContainer" } ],
  "children": [
    { "name": "Camera", "position": [0, 0, -1000], "components": [ { "type": "Camera" } ] },
    { "name": "ScreenContainer", "components": [ { "type": "Panel" } ],
      "children": [ { "name": "Shop", "position": [-520, -260, 0],
                      "components": [ { "type": "Sprite", "spriteName": "white", "size": [200, 160] },
                                      { "type": "BoxCollider" }, { "type": "Button" } ] } ] },
    { "name": "PopupContainer" } ]
})";

// Two rings. The far row holds a column that may not be chosen for drops and a blocked one;
// the enemy stands in the centre.
const char* kLevel = R"({
  "map": {"tileSize": 1, "heightOffset": 0.5,
          "kinds": {"g": {"visual": "grass"}, "n": {"visual": "grass", "dropable": false},
                    "r": {"visual": "grass", "blocked": true}},
          "rows": ["  0n 0g 0r", " 0g 0g 0g 0g", "0g 0g 0g 0g 0g", " 0g 0g 0g 0g", "  0g 0g 0g"]},
  "enemies": [{"unit": "Foot", "column": 0}],
  "camera": {"pitch": 52, "size": 4}
})";

// SetUp stores the pair in columnColors in this order, free first and taken second. Tests compare
// tints with them exactly.
const host::Color kFree{0, 1, 0, 1};
const host::Color kTaken{1, 0, 0, 1};

// Builds a real level and interface from files in a temporary directory, then lets tests tap at
// screen points worked out from world positions. The helpers dereference the controller, the
// camera and the columns without checks, so they work only after SetUp has loaded the level.
class PlacementTapTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    // The base fixture comes first, since the lines below already use rt and driver.
    testsupport::GameTest::SetUp();
    // The shipped looks of columns and characters; the rest from the files below.
    game::RegisterColumnVisuals(rt->GetTemplates());
    game::RegisterCharacterArt(rt->GetTemplates());
    // The asset root is shared by the whole process, so the old one is kept for TearDown to put
    // back.
    previousRoot_ = host::Assets::Root();
    host::Assets::SetRoot(assets_.Path());
    // Both files have to be on disk before LoadScene below, because the level scene reads its file
    // while it is being built.
    Write("UI/UIRoot.json", kRoot);
    Write("Scenes/test.json", kLevel);
    Configure([](const std::string& path) -> std::optional<std::string> {
      if (path == "Configs/unit") return std::string(kUnits);
      if (path == "Configs/level") return std::string(R"([{"money": 10, "units": ["Foot", "Brute"]}])");
      if (path == "Configs/combat")
        return std::string(R"({"attackAnimTime": [0.4, 0.5, 0.6], "bulletSpeed": [0, 20, 30]})");
      if (path == "Configs/tips") return std::string("[]");
      if (path == "Configs/tutorial") return std::string("null");
      return std::nullopt;
    });
    game::RegisterInterface(*rt);
    game::RegisterUnitTemplate(rt->GetTemplates());
    driver->SetScreenSize(1280, 720);
    // The empty boot scene takes index 0, so the level is scene 1. An ASSERT inside the scene's
    // lambda leaves only that lambda, but it still marks SetUp as failed, and the test body is
    // then skipped.
    rt->AddScene({"boot", [](host::Runtime&) {}});
    rt->AddScene(
        {"level", [](host::Runtime& r) { ASSERT_TRUE(game::BuildLevelScene(r, "Scenes/test.json")); }});
    rt->LoadScene(1);
    driver->StepFrames(2);
    // Gm() and the interface helpers dereference these instances, so a missing one has to stop the
    // test here.
    ASSERT_TRUE(GameManager::instance);
    ASSERT_TRUE(game::GUIManager::instance);
    // The controller exists only once the level is loaded, and the colours must be in place before
    // a test arms a type and has the columns tinted.
    Gm().columnColors = {kFree, kTaken};
  }
  // TearDown also runs after a failed SetUp, hence the check for a missing manager. The interface
  // is destroyed while rt still exists, and the asset root is restored last, after the base
  // fixture has finished.
  void TearDown() override {
    if (auto* m = game::GUIManager::instance.Get()) rt->DestroyImmediate(m->Object());
    testsupport::GameTest::TearDown();
    host::Assets::SetRoot(previousRoot_);
  }
  // An ofstream does not create directories, so they are made first. The temporary stream closes
  // at the end of its statement, which leaves the text fully written for the next reader.
  void Write(const std::string& path, const std::string& text) {
    auto file = assets_.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  GameManager& Gm() { return *GameManager::instance; }
  touch::TouchInputController& Touch() { return *Gm().touchInputController; }
  HexColumn& Column(int index) { return *Gm().map->GetColumAt(index); }
  // The first column that passes `test`.
  template <class F>
  int FindColumn(F test) {
    // The loop relies on GetColumAt giving null past the last column, so it needs no count.
    for (int i = 0; HexColumn* c = Gm().map->GetColumAt(i); ++i)
      if (test(*c)) return i;
    // ADD_FAILURE does not stop the test. The fallback 0 is a column that exists, so callers can
    // go on without a bad index.
    ADD_FAILURE() << "no such column";
    return 0;
  }
  // Leaves out the enemy's column 0 and columns that are blocked, not for drops or occupied. The
  // skip test stands last in the && chain, so only columns that pass the rest are counted: skip 0
  // gives the first free column, skip 3 the fourth. Called again after a placement, it gives
  // another column.
  int FreeColumn(int skip = 0) {
    return FindColumn([&](HexColumn& c) {
      return c.index != 0 && !c.blocked && c.dropable && !Gm().map->IsColumnBlocked(c.index) && skip-- == 0;
    });
  }
  host::Color Tint(int column) { return Column(column).materials.at(0)->material.color; }

  host::Vec2 ScreenOf(host::Vec3 world) {
    host::Vec3 p = rt->MainCamera()->WorldToScreen(world);
    return {p.x, p.y};
  }
  // A point on a column's top off its centre, where neither a unit standing on it nor one on a
  // nearer neighbour is in the way.
  host::Vec2 ColumnPoint(int column) {
    return ScreenOf(Column(column).Object().Position() + host::Vec3{0.4f, 0, 0.3f});
  }
  host::Vec2 UnitPoint(const Unit& u) { return ScreenOf(u.Object().Position()); }
  host::Vec2 ButtonPoint() {
    // The path must exist and the button must have a screen point, because both results are
    // dereferenced unchecked. A test that hides the button cannot ask for its point afterwards.
    return *testsupport::ScreenPointOf(*rt, *rt->Find("UIRoot/ScreenContainer/Shop"));
  }

  Unit* Enemy() {
    for (Unit* u : Gm().UnitsInScene())
      if (u->team == game::TeamEnum::Enemy) return u;
    return nullptr;
  }
  // Arms a type and places one by a tap; the new unit.
  Unit& PlaceByTap(int type, int column) {
    // Goes through the same tap as a player, so the price is paid and the new unit ends up
    // selected. The type is armed anew on every call, whatever was armed before.
    Gm().SetSpawningUnit(type);
    const size_t before = Gm().units.size();
    driver->Tap(ColumnPoint(column));
    // EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_EQ(Gm().units.size(), before + 1) << "nothing placed on column " << column;
    return *Gm().units.back();
  }

  testsupport::TempDir assets_;
  std::filesystem::path previousRoot_;
};

// The Column targets are tapped off the centre, on the ground beside a unit; the Body targets hit
// the unit itself. The two can differ: with nothing armed, a tap on the ally's body selects it and
// one on its column does not.
enum class Target {
  FreeColumn,
  NotDroppableColumn,
  BlockedColumn,
  EnemyColumn,
  AllyColumn,
  AllyBody,
  EnemyBody
};
enum class Selected { None, Ally, NewUnit };

struct TapCase {
  // Also the source of the test's name, so it must stay unique among the cases once spaces and
  // punctuation are dropped.
  const char* what;
  int armed;  // -1: no type armed
  bool allySelected;
  // Set after the first ally is bought, so it is exactly what the tap under test can spend.
  int money;
  Target target;
  bool places;
  Selected selected;
};

class PlacementTapCases : public PlacementTapTest, public testing::WithParamInterface<TapCase> {};

// Each case starts with one ally already bought and placed. The armed type, selection and money
// are then forced to the case's values, one tap is made, and the unit count, money and selection
// are compared.
TEST_P(PlacementTapCases, TapOnTheBattlefield) {
  const TapCase& c = GetParam();
  Unit& ally = PlaceByTap(0, FreeColumn());
  Gm().SetSpawningUnit(c.armed);
  // Placing has just selected the ally, so only the cases without a selection need a change.
  if (!c.allySelected) Gm().SetSelectUnit(nullptr);
  Gm().money = c.money;

  host::Vec2 at;
  switch (c.target) {
    case Target::FreeColumn:
      at = ColumnPoint(FreeColumn());
      break;
    case Target::NotDroppableColumn:
      at = ColumnPoint(FindColumn([](HexColumn& h) { return !h.dropable; }));
      break;
    case Target::BlockedColumn:
      at = ColumnPoint(FindColumn([](HexColumn& h) { return h.blocked; }));
      break;
    case Target::EnemyColumn:
      at = ColumnPoint(0);
      break;
    case Target::AllyColumn:
      at = ColumnPoint(ally.column);
      break;
    case Target::AllyBody:
      at = UnitPoint(ally);
      break;
    case Target::EnemyBody:
      at = UnitPoint(*Enemy());
      break;
  }
  // The cost is read before the tap. With -1 armed there is no name to look up, so the index is
  // guarded.
  const int cost = c.armed >= 0 ? game::ConfigsManager::units().at(Gm().unitNames[c.armed]).cost : 0;
  driver->Tap(at);

  // Two means the first ally and the new unit. This is an ASSERT because the checks below take
  // units.back() for the new one.
  ASSERT_EQ(Gm().units.size(), c.places ? 2u : 1u);
  // For example, the dearer type leaves 10 - 7 = 3 and exact money leaves 4 - 4 = 0, while 3
  // against a cost of 4 stays 3.
  EXPECT_EQ(Gm().money, c.places ? c.money - cost : c.money);
  Unit* expected = nullptr;
  switch (c.selected) {
    case Selected::None:
      break;
    case Selected::Ally:
      expected = &ally;
      break;
    case Selected::NewUnit:
      expected = Gm().units.back().Get();
      break;
  }
  EXPECT_EQ(Gm().selectedUnit.Get(), expected);
  if (c.places) {
    Unit& placed = *Gm().units.back();
    EXPECT_EQ(placed.team, game::TeamEnum::Ally);
    EXPECT_EQ(placed.unitName, Gm().unitNames[c.armed]);
    EXPECT_EQ(Tint(placed.column), kTaken);
    EXPECT_EQ(Gm().map->blocks[placed.column], 1);
  }
}

// A column not for drops still accepts a tap, unlike a blocked one. The enemy's column clears the
// selection, while a tap on the enemy's body leaves the ally selected.
INSTANTIATE_TEST_SUITE_P(
    Placement, PlacementTapCases,
    testing::Values(
        TapCase{"free column, nothing armed", -1, true, 10, Target::FreeColumn, false, Selected::Ally},
        TapCase{"free column", 0, false, 10, Target::FreeColumn, true, Selected::NewUnit},
        TapCase{"free column, the dearer type", 1, true, 10, Target::FreeColumn, true, Selected::NewUnit},
        TapCase{"free column, exactly the cost left", 0, false, 4, Target::FreeColumn, true,
                Selected::NewUnit},
        TapCase{"free column, one short", 0, true, 3, Target::FreeColumn, false, Selected::Ally},
        TapCase{"a column not for drops", 0, false, 10, Target::NotDroppableColumn, true, Selected::NewUnit},
        TapCase{"a blocked column clears the selection", 0, true, 10, Target::BlockedColumn, false,
                Selected::None},
        TapCase{"the enemy's column clears the selection", 0, true, 10, Target::EnemyColumn, false,
                Selected::None},
        TapCase{"the ally's column selects it", 0, false, 10, Target::AllyColumn, false, Selected::Ally},
        TapCase{"the ally's column, nothing armed", -1, false, 10, Target::AllyColumn, false, Selected::None},
        TapCase{"the ally itself, nothing armed", -1, false, 10, Target::AllyBody, false, Selected::Ally},
        TapCase{"the enemy itself is never selected", 0, true, 10, Target::EnemyBody, false, Selected::Ally}),
    [](const testing::TestParamInfo<TapCase>& info) {
      // Test names may hold only letters, digits and underscores, so "free column, one short"
      // becomes "freecolumnoneshort".
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST_F(PlacementTapTest, ATapThatBecameADragPlacesNothingWhileAShakyTapStillPlaces) {
  Gm().SetSpawningUnit(0);
  const host::Vec2 at = ColumnPoint(FreeColumn());
  const float threshold = Touch().DragThresholdPixels();
  // Out beyond the threshold and back: the release is over the column the press began on.
  driver->PressPointer(at);
  // Each move gets its own frame; without these steps the controller would never see the pointer
  // away from its starting point.
  driver->Step();
  driver->MovePointer(at + host::Vec2{threshold * 3, 0});
  driver->Step();
  driver->MovePointer(at);
  driver->Step();
  driver->ReleasePointer(at);
  driver->Step();
  EXPECT_TRUE(Gm().units.empty());
  EXPECT_EQ(Gm().money, 10);

  // The point is worked out afresh, as the drag may have moved the camera. Half the threshold on
  // both axes is a shift of about 0.71 of it, still short of a drag.
  const host::Vec2 again = ColumnPoint(FreeColumn());
  const host::Vec2 shaken = again + host::Vec2{threshold * 0.5f, threshold * 0.5f};
  driver->PressPointer(again);
  driver->Step();
  driver->MovePointer(shaken);
  driver->Step();
  driver->ReleasePointer(shaken);
  driver->Step();
  EXPECT_EQ(Gm().units.size(), 1u);
}

TEST_F(PlacementTapTest, APinchPlacesNothing) {
  Gm().SetSpawningUnit(0);
  const host::Vec2 at = ColumnPoint(FreeColumn());
  // Both fingers in one frame: the pinch begins before the controller reads the press.
  driver->PutFingerDown(1, at);
  driver->PutFingerDown(2, at + host::Vec2{200, 0});
  driver->Step();
  // The second finger goes first, so the last release is a single finger over a free column, which
  // must not pass for a tap.
  driver->LiftFinger(2, at + host::Vec2{200, 0});
  driver->Step();
  driver->LiftFinger(1, at);
  driver->Step();
  EXPECT_TRUE(Gm().units.empty());
}

TEST_F(PlacementTapTest, APressOnTheInterfaceNeverPlacesEvenWhenReleasedOverAColumn) {
  Gm().SetSpawningUnit(0);
  const host::Vec2 column = ColumnPoint(FreeColumn());
  const host::Vec3 cameraAt = rt->MainCamera()->Object().Position();
  driver->PressPointer(ButtonPoint());
  driver->Step();
  EXPECT_FALSE(Touch().Enabled()) << "the camera keeps still under a finger on a button";
  driver->MovePointer(column);
  driver->Step();
  EXPECT_EQ(rt->MainCamera()->Object().Position(), cameraAt);
  driver->ReleasePointer(column);
  driver->Step();
  EXPECT_TRUE(Gm().units.empty());
  EXPECT_TRUE(Touch().Enabled());

  // Even when the touch input is switched back on while the finger still rests on the button.
  driver->PressPointer(ButtonPoint());
  driver->Step();
  Touch().SetEnabled(true);
  driver->MovePointer(column);
  driver->Step();
  driver->ReleasePointer(column);
  driver->Step();
  EXPECT_TRUE(Gm().units.empty());

  // Shows that the two refused presses leave nothing behind that would swallow an ordinary tap.
  driver->Tap(column);
  EXPECT_EQ(Gm().units.size(), 1u) << "the next tap on the battlefield places";
}

// A click that the game sees whole in one frame (press and release in the same snapshot), then,
// some frames later, an ordinary tap on a free column.
struct QuickClickCase {
  const char* what;
  bool onButton;           // else on a free column
  bool buttonHidesItself;  // its click takes it off the screen in that frame
  bool touchOffBefore;     // as the tutorial leaves it at the start of a step
  bool clickPlaces;
};

class QuickClickCases : public PlacementTapTest, public testing::WithParamInterface<QuickClickCase> {};

TEST_P(QuickClickCases, LosesNoLaterTap) {
  const QuickClickCase& c = GetParam();
  Gm().SetSpawningUnit(0);
  host::SceneObject& shop = *rt->Find("UIRoot/ScreenContainer/Shop");
  int clicks = 0;
  // The subscription holds references to the locals above and lives until the test ends.
  host::Subscription<> clicked(shop.GetComponent<widgets::Button>()->OnClicked, [&] {
    ++clicks;
    if (c.buttonHidesItself) shop.SetActive(false);
  });
  host::Vec2 at = ColumnPoint(FreeColumn());
  if (c.buttonHidesItself) {
    // Over the column, so that once gone it leaves the column under the pointer.
    const host::Camera& ui = *testsupport::InterfaceCamera(*rt);
    // Keeping the button's own depth makes the screen point convert back to a position in the
    // button's plane, so only its place on the screen changes.
    const float depth = ui.WorldToScreen(shop.Position()).z;
    shop.SetPosition(ui.ScreenToWorld({at.x, at.y, depth}));
    ASSERT_NEAR((ButtonPoint() - at).Length(), 0, 1);
  } else if (c.onButton) {
    at = ButtonPoint();
  }
  if (c.touchOffBefore) Touch().SetEnabled(false);
  // No step between press and release: both land in the same frame.
  driver->PressPointer(at);
  driver->ReleasePointer(at);
  driver->Step();
  EXPECT_EQ(clicks, c.onButton ? 1 : 0);
  EXPECT_EQ(Gm().units.size(), c.clickPlaces ? 1u : 0u);
  // Holds for the cases that began with touch off too, since the release switches it back on.
  EXPECT_TRUE(Touch().Enabled());

  driver->StepFrames(10);
  // A fresh free column is needed, because the quick click may have filled the first one.
  driver->Tap(ColumnPoint(FreeColumn()));
  EXPECT_EQ(Gm().units.size(), c.clickPlaces ? 2u : 1u) << "the tap after the click places";
}

// The last two cases differ only in the touch input: when it is off, the click is spent on
// switching it on and places nothing.
INSTANTIATE_TEST_SUITE_P(
    Placement, QuickClickCases,
    testing::Values(QuickClickCase{"on a button", true, false, false, false},
                    QuickClickCase{"on a button that hides itself", true, true, false, false},
                    QuickClickCase{"on a button, touch input off", true, false, true, false},
                    QuickClickCase{"on a free column", false, false, false, true},
                    QuickClickCase{"on a free column, touch input off", false, false, true, false}),
    [](const testing::TestParamInfo<QuickClickCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST_F(PlacementTapTest, WhileTheTouchInputIsOffTheNextReleaseOnlySwitchesItOn) {
  Gm().SetSpawningUnit(0);
  const host::Vec2 column = ColumnPoint(FreeColumn());
  Touch().SetEnabled(false);  // as the tutorial does at the start of a step
  driver->Tap(column);
  EXPECT_TRUE(Gm().units.empty());
  EXPECT_TRUE(Touch().Enabled());
  // The same column serves again, since the first tap left it empty.
  driver->Tap(column);
  EXPECT_EQ(Gm().units.size(), 1u);
}

TEST_F(PlacementTapTest, OnceTheBattleIsStartedTapsBuyNothing) {
  Gm().SetSpawningUnit(0);
  Gm().StartGame();
  driver->Tap(ColumnPoint(FreeColumn()));
  EXPECT_TRUE(Gm().units.empty());
  EXPECT_EQ(Gm().money, 10);
  EXPECT_TRUE(Touch().Enabled());
}

TEST_F(PlacementTapTest, TintsFollowArmingPlacingAndRecalling) {
  const int free = FreeColumn();
  const int notForDrops = FindColumn([](HexColumn& h) { return !h.dropable; });
  const int blocked = FindColumn([](HexColumn& h) { return h.blocked; });
  // Read before arming, to prove that the free colour seen later comes from arming and not from
  // the column's own look.
  const host::Color designed = Tint(free);
  EXPECT_NE(designed, kFree);
  Gm().SetSpawningUnit(0);
  EXPECT_EQ(Tint(free), kFree);
  EXPECT_EQ(Tint(notForDrops), kTaken);
  EXPECT_EQ(Tint(blocked), kTaken);
  EXPECT_EQ(Tint(0), kTaken) << "the enemy's column";

  Unit& unit = PlaceByTap(0, free);
  EXPECT_EQ(Tint(free), kTaken);
  EXPECT_EQ(unit.Object().Position(), Gm().GetUnitPosition(free));
  Gm().RecallUnit();
  driver->Step();
  EXPECT_EQ(Tint(free), kFree);
  EXPECT_TRUE(Gm().units.empty());
  EXPECT_EQ(Gm().map->blocks[free], 0);

  PlaceByTap(0, notForDrops);
  // Recalling frees the column, yet its tint must not turn to the free colour as it did above.
  Gm().RecallUnit();
  EXPECT_EQ(Tint(notForDrops), kTaken) << "not for drops, free or not";
}

TEST_F(PlacementTapTest, StartIsOfferedOnlyOnceTheBudgetBuysNothing) {
  // A budget of 10, types of 4 and 7.
  EXPECT_TRUE(Gm().CheckEnoughMoneyForAnyUnit());
  PlaceByTap(0, FreeColumn());
  EXPECT_EQ(Gm().money, 6);
  EXPECT_TRUE(Gm().CheckEnoughMoneyForAnyUnit()) << "6 buys another 4";
  // The second Foot leaves 6 - 4 = 2, below the cheapest cost of 4. Recalling it gives the 4 back,
  // so 6 is enough again.
  Unit& second = PlaceByTap(0, FreeColumn());
  EXPECT_EQ(Gm().money, 2);
  EXPECT_FALSE(Gm().CheckEnoughMoneyForAnyUnit());
  EXPECT_EQ(Gm().selectedUnit.Get(), &second);
  Gm().RecallUnit();  // in the frame it was bought, before it read its type
  EXPECT_EQ(Gm().money, 6);
  EXPECT_TRUE(Gm().CheckEnoughMoneyForAnyUnit());
  EXPECT_EQ(Gm().selectedUnit.Get(), nullptr);
}

TEST_F(PlacementTapTest, FocusBringsThePointToTheMiddleOfTheScreenAtTheCamerasHeight) {
  host::SceneObject& cam = rt->MainCamera()->Object();
  const float height = cam.Position().y;
  // Skips three free columns to focus on the fourth.
  const host::Vec3 point = Column(FreeColumn(3)).Object().Position();
  Gm().TweenCameraFocusToPoint(point, 2.5f);
  driver->RunFor(0.1);
  // Again halfway: it goes on from where the camera is.
  Gm().TweenCameraFocusToPoint(point, 2.5f);
  driver->RunFor(0.3);
  EXPECT_FLOAT_EQ(rt->MainCamera()->orthographicSize, 2.5f);
  EXPECT_NEAR(cam.Position().y, height, 1e-4f);
  // Half of the 1280 by 720 screen set in SetUp; change both together.
  host::Vec2 centre{640, 360};
  host::Vec2 on = ScreenOf(point);
  EXPECT_NEAR(on.x, centre.x, 0.5f);
  EXPECT_NEAR(on.y, centre.y, 0.5f);
}

}  // namespace
