// Sandbox battles: both sides placed by taps on the battle screen (any unit type, no budget),
// Start, the result popup, and the pair saved as a replay that plays the same battle again.
#include <gtest/gtest.h>

#include "game/battle/GameManager.h"
#include "game/hud/UIUnitIcon.h"
#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "game/tutorial/TutorialManager.h"
#include "game/units/Unit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Localization.h"
#include "platform/widgets/UIInput.h"
#include "platform/widgets/Widget.h"
#include "support/HostFixture.h"
#include "support/InterfaceDriver.h"
#include "tools/play/Simulate.h"
#include "tools/sandbox/SandboxHud.h"
#include "tools/sandbox/SandboxSession.h"

namespace {

using game::SandboxUnit;
using game::TeamEnum;

constexpr const char* kScreen = "UIRoot/ScreenContainer/Game";
constexpr const char* kEnd = "UIRoot/PopupContainer/PopupSandboxEnd";

class SandboxTest : public ::testing::Test {
 protected:
  // The session installs the English texts; the next test starts without them.
  void TearDown() override { widgets::Localization::Install(nullptr); }

  std::unique_ptr<tools::SandboxSession> Open(int level, int width = 1280, int height = 720) {
    tools::SandboxSetup o;
    o.level = level;
    o.replayFile = (dir.Path() / "pair.json").string();
    auto s = std::make_unique<tools::SandboxSession>(o, tools::SandboxScreen{width, height, "en"});
    EXPECT_EQ(s->Error(), "");
    return s;
  }
  static game::GameManager& Battle() { return *game::GameManager::instance; }

  bool Tap(tools::SandboxSession& s, const std::string& path) {
    bool tapped = testsupport::TapObject(s.Driver(), path);
    s.Driver().RunFor(0.1);
    return tapped;
  }
  // Arms the icon of `type` by a tap on it.
  bool TapIcon(tools::SandboxSession& s, const std::string& type) {
    host::SceneObject* icons = s.GetRuntime().Find(std::string(kScreen) + "/SpawnUnitGrp/UnitIcons");
    for (int i = 0; icons && i < icons->ChildCount(); ++i) {
      auto* icon = icons->Child(i)->GetComponent<game::UIUnitIcon>();
      if (icon && icons->Child(i)->ActiveSelf() && icon->unitName == type)
        return Tap(s, std::string(kScreen) + "/SpawnUnitGrp/UnitIcons/" + icons->Child(i)->Name());
    }
    return false;
  }
  // A tap where the column's top is drawn; false when that point is off screen or under the
  // interface.
  bool TapColumn(tools::SandboxSession& s, int column) {
    host::Runtime& rt = s.GetRuntime();
    host::Vec3 p = rt.MainCamera()->WorldToScreen(Battle().map->GetColumAt(column)->Object().Position());
    host::Vec2 at{p.x, p.y};
    if (at.x <= 0 || at.y <= 0 || at.x >= rt.Screen().width || at.y >= rt.Screen().height ||
        widgets::HitTest(rt, at))
      return false;
    s.Driver().Tap(at);
    s.Driver().RunFor(0.1);
    return true;
  }
  // The first free column, counted from the field's near end (the player's) or its far end.
  int FreeColumn(bool nearEnd) {
    game::HexagonMap& map = *Battle().map;
    const int n = static_cast<int>(map.columns.size());
    for (int k = 0; k < n; ++k) {
      const int i = nearEnd ? n - 1 - k : k;
      if (!map.IsColumnBlocked(i) && map.GetColumAt(i)->dropable == nearEnd) return i;
    }
    return -1;
  }
  static std::string Shown(tools::SandboxSession& s, const std::string& path) {
    host::SceneObject* o = s.GetRuntime().Find(path);
    auto* label = o ? o->GetComponent<widgets::Label>() : nullptr;
    return label ? label->Shown() : "(none)";
  }

  testsupport::TempDir dir;
};

// The first level (where a new player meets the tutorial, which never runs here) and a later one.
class SandboxLevelTest : public SandboxTest, public ::testing::WithParamInterface<int> {};

TEST_P(SandboxLevelTest, BothSidesPlacedByTapsFightAndTheSavedReplayPlaysTheSameBattle) {
  const int level = GetParam();
  bool won = false;
  int turns = 0;
  std::vector<SandboxUnit> fought;
  {
    auto s = Open(level);
    game::GameManager& gm = Battle();
    std::vector<SandboxUnit> levelEnemies = game::FieldedUnits(gm);
    ASSERT_FALSE(levelEnemies.empty());
    EXPECT_TRUE(std::all_of(levelEnemies.begin(), levelEnemies.end(),
                            [](const SandboxUnit& u) { return u.team == TeamEnum::Enemy; }));

    // The first level's tutorial stays away: it would lead the player, not the designer.
    game::TutorialManager* tutorial = game::TutorialManager::instance.Get();
    EXPECT_TRUE(!tutorial || !tutorial->Object().ActiveInHierarchy());
    // A battle at a faster speed would not be the one its replay plays.
    EXPECT_EQ(s->GetRuntime().Find(std::string(kScreen) + "/SpeedBtn"), nullptr);
    // A type the first level does not sell, for the player's side.
    const int near = FreeColumn(true);
    ASSERT_TRUE(TapIcon(*s, "Knight"));
    ASSERT_TRUE(TapColumn(*s, near));
    // On the player's side a tap on an enemy selects nothing of theirs.
    ASSERT_TRUE(TapColumn(*s, levelEnemies[0].column));
    ASSERT_TRUE(gm.selectedUnit);
    EXPECT_EQ(gm.selectedUnit->team, TeamEnum::Ally);
    // The enemy side: one of the level's enemies taken off, an archer added far back.
    ASSERT_TRUE(Tap(*s, std::string(kScreen) + "/SandboxBar/EnemySideBtn"));
    ASSERT_TRUE(TapColumn(*s, levelEnemies[0].column));
    ASSERT_TRUE(Tap(*s, std::string(kScreen) + "/DelBtn"));
    const int far = FreeColumn(false);
    ASSERT_TRUE(TapIcon(*s, "Archer"));
    ASSERT_TRUE(TapColumn(*s, far));

    std::vector<SandboxUnit> expected(levelEnemies.begin() + 1, levelEnemies.end());
    expected.push_back({"Knight", near, TeamEnum::Ally});
    expected.push_back({"Archer", far, TeamEnum::Enemy});
    std::vector<SandboxUnit> placed = game::FieldedUnits(gm);
    EXPECT_TRUE(std::is_permutation(placed.begin(), placed.end(), expected.begin(), expected.end()));

    ASSERT_TRUE(Tap(*s, std::string(kScreen) + "/StartBtn"));
    ASSERT_TRUE(s->Driver().RunUntil([&] { return s->GetRuntime().Find(kEnd) != nullptr; }, 900));
    won = Battle().Won();
    turns = Battle().turn;
    fought = game::SandboxHud::instance->Armies();
    EXPECT_EQ(Shown(*s, std::string(kEnd) + "/Title"), won ? "Player side wins" : "Enemy side wins");
    EXPECT_EQ(Shown(*s, std::string(kEnd) + "/Turns"), "Turns: " + std::to_string(turns));
    ASSERT_TRUE(Tap(*s, std::string(kEnd) + "/SaveBtn"));
    EXPECT_EQ(Shown(*s, std::string(kEnd) + "/Status"),
              "replay saved to " + (dir.Path() / "pair.json").string());

    // Again: the level anew, the same pair, the same battle.
    ASSERT_TRUE(Tap(*s, std::string(kEnd) + "/AgainBtn"));
    ASSERT_TRUE(s->Driver().RunUntil([&] { return game::GameManager::instance && Battle().Over(); }, 900));
    EXPECT_EQ(Battle().Won(), won);
    EXPECT_EQ(Battle().turn, turns);
    // Edit armies: placing again, the pair standing as it stood at Start.
    ASSERT_TRUE(s->Driver().RunUntil([&] { return s->GetRuntime().Find(kEnd) != nullptr; }, 10));
    ASSERT_TRUE(Tap(*s, std::string(kEnd) + "/EditBtn"));
    s->Driver().RunFor(0.5);
    EXPECT_FALSE(Battle().Started());
    placed = game::FieldedUnits(Battle());
    EXPECT_TRUE(std::is_permutation(placed.begin(), placed.end(), fought.begin(), fought.end()));
  }

  std::string error;
  std::optional<tools::Replay> replay = tools::LoadReplay((dir.Path() / "pair.json").string(), error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(tools::ReplayMismatch(*replay), "");
  ASSERT_TRUE(replay->enemies);
  {
    tools::BattleRunner runner;
    tools::BattleOutcome out = runner.PlaySandbox(replay->level, tools::ParseArmy(replay->army, error),
                                                  tools::ParseArmy(*replay->enemies, error), 900, false);
    ASSERT_EQ(out.error, "");
    EXPECT_EQ(out.won, won);
    EXPECT_EQ(out.turns, turns);
  }
  // The replay command plays it too: exit 0 for a win of the player's side.
  tools::SimulateOptions simulate;
  simulate.replay = (dir.Path() / "pair.json").string();
  simulate.quiet = true;
  EXPECT_EQ(tools::RunSimulate(simulate), won ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, SandboxLevelTest, ::testing::Values(1, 3));

TEST_F(SandboxTest, ButtonsKeepClearOfEachOtherAndOfTheIconsInBothWindows) {
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    auto s = Open(2, width, height);
    s->Driver().RunFor(0.2);
    struct Box {
      float x0, y0, x1, y1;
    };
    auto box = [&](const std::string& part) {
      host::SceneObject* o = s->GetRuntime().Find(std::string(kScreen) + "/" + part);
      auto* w = o ? o->GetComponent<widgets::Widget>() : nullptr;
      EXPECT_NE(w, nullptr) << part;
      if (!w) return Box{};
      const host::Camera* cam = testsupport::InterfaceCamera(s->GetRuntime());
      host::Vec3 a = cam->WorldToScreen(w->GetWorldRect().min), b = cam->WorldToScreen(w->GetWorldRect().max);
      return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    };
    // Portrait wraps the ten icons onto two lines; what stands above them moves up with them.
    const std::vector<std::string> parts{"SpawnUnitGrp", "StartBtn", "SettingsBtn"};
    for (size_t i = 0; i < parts.size(); ++i) {
      Box a = box(parts[i]);
      EXPECT_TRUE(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= width && a.y1 <= height) << parts[i];
      for (size_t j = i + 1; j < parts.size(); ++j) {
        Box b = box(parts[j]);
        EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
            << parts[i] << " and " << parts[j];
      }
    }
  }
}

TEST_F(SandboxTest, AnArmyThatCannotStandLeavesTheFieldAsItWas) {
  auto s = Open(1);
  const std::vector<SandboxUnit> before = game::FieldedUnits(Battle());
  const int free = FreeColumn(true);
  int water = -1;
  for (int i = 0; game::HexColumn* c = Battle().map->GetColumAt(i); ++i)
    if (c->blocked) water = i;
  struct Case {
    const char* name;
    std::vector<SandboxUnit> army;
    const char* error;
  };
  std::vector<Case> cases = {
      {"an unknown type", {{"Dragon", free, TeamEnum::Ally}}, "there is no unit type Dragon"},
      {"off the map", {{"Knight", 9999, TeamEnum::Ally}}, "column 9999 is not on the map"},
      {"two on a column", {{"Knight", free, TeamEnum::Ally}, {"Archer", free, TeamEnum::Enemy}}, "two units"},
  };
  if (water >= 0) cases.push_back({"on blocked ground", {{"Knight", water, TeamEnum::Ally}}, "is not free"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error = game::SandboxHud::instance->SetArmies(c.army);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    std::vector<SandboxUnit> now = game::FieldedUnits(Battle());
    EXPECT_TRUE(std::is_permutation(now.begin(), now.end(), before.begin(), before.end()));
  }
}

}  // namespace
