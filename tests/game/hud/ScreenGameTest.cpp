// The battle screen on the shipped game: icons, money, Start and Delete, health bars and
// damage numbers. Taps go through the real hit test at the widgets' drawn positions.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <set>

#include "game/battle/BattleSpeed.h"
#include "game/config/ConfigsManager.h"
#include "game/hud/ScreenGame.h"
#include "game/hud/UIFollowTarget.h"
#include "game/hud/UIHealthBar.h"
#include "game/hud/UIUnitIcon.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "game/units/UnitMarks.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "support/ShippedGame.h"

namespace {

using game::GameManager;
using game::UIHealthBar;
using game::Unit;

constexpr const char* kGame = "ScreenContainer/Game";
constexpr const char* kIcons = "ScreenContainer/Game/SpawnUnitGrp/UnitIcons";

// The tests drive the battle through GameManager's fields and events, then read the result off the
// widgets. A null from Ui counts as "not shown", so the helpers that dereference it need their
// widget on screen: once the battle has started, StartBtn and MoneyLbl are null and neither
// Start() nor Money() may be called.
class ScreenGameTest : public testsupport::ShippedGameTest {
 protected:
  game::ScreenGame& Screen() { return *Ui(kGame)->GetComponent<game::ScreenGame>(); }
  host::SceneObject* Icon(int i) { return Ui(std::string(kIcons) + "/" + std::to_string(i)); }
  widgets::Button& Start() { return *Ui(std::string(kGame) + "/StartBtn")->GetComponent<widgets::Button>(); }
  bool DeleteShown() { return Ui(std::string(kGame) + "/DelBtn") != nullptr; }
  std::string Money() { return Ui(std::string(kGame) + "/MoneyLbl")->GetComponent<widgets::Label>()->Shown(); }
  int Cost(const std::string& unit) { return game::ConfigsManager::units().at(unit).cost; }
  int Cheapest() {
    // Starts far above a unit's cost so that the first type replaces it. With no unit types it
    // comes back unchanged, and the tests' cheapest + 100 still fits an int.
    int c = 1 << 30;
    for (auto& n : Battle().unitNames) c = std::min(c, Cost(n));
    return c;
  }
  // A free droppable column for the player.
  int FreeColumn() {
    // GetColumAt gives null past the last column, which ends the loop. The lowest free index wins,
    // and -1 means that no column is both droppable and unblocked.
    for (int i = 0; game::HexColumn* c = Battle().map->GetColumAt(i); ++i)
      if (c->dropable && !Battle().map->IsColumnBlocked(i)) return i;
    return -1;
  }
  std::vector<host::SceneObject*> ActiveItems(std::string_view pool) {
    std::vector<host::SceneObject*> out;
    // A pool keeps its returned items as inactive children, so counting the active ones counts
    // those in use.
    for (host::SceneObject* c : Ui(std::string(kGame) + "/" + std::string(pool))->Children())
      if (c->ActiveSelf()) out.push_back(c);
    return out;
  }
};

TEST_F(ScreenGameTest, ShowsTheLevelsUnitTypesMoneyAndLevel) {
  GameManager& gm = Battle();
  ASSERT_FALSE(gm.unitNames.empty());
  for (int i = 0; i < static_cast<int>(gm.unitNames.size()); ++i) {
    host::SceneObject* icon = Icon(i);
    ASSERT_NE(icon, nullptr) << i;
    auto* unitIcon = icon->GetComponent<game::UIUnitIcon>();
    EXPECT_EQ(unitIcon->unitName, gm.unitNames[i]);
    EXPECT_EQ(icon->FindChild("Picture")->GetComponent<widgets::Sprite>()->spriteName, "icon_unit_" + gm.unitNames[i]);
    EXPECT_EQ(icon->FindChild("Cost")->GetComponent<widgets::Label>()->Shown(), std::to_string(Cost(gm.unitNames[i])));
  }
  // Icons count from 0, so this index is one past the last type: with two types, icons 0 and 1
  // show and 2 must not.
  EXPECT_EQ(Icon(static_cast<int>(gm.unitNames.size())), nullptr);
  EXPECT_EQ(Money(), std::to_string(gm.money));
  EXPECT_EQ(Ui(std::string(kGame) + "/LevelLbl")->GetComponent<widgets::Label>()->Shown(), "Level 1");
  EXPECT_FALSE(DeleteShown());
}

TEST_F(ScreenGameTest, FewerUnitTypesOnTheNextLevelHideTheSurplusIcons) {
  GameManager& gm = Battle();
  const std::vector<std::string> five{"Swordsman", "Archer", "Spearman", "Knight", "Defender"};
  // No level is loaded here: the list is replaced by hand and the event raised, which makes the
  // screen fill its icons anew. Five types come first so that icons 3 and 4 have been shown and
  // really have to be hidden for the three that follow.
  gm.unitNames = five;
  GameManager::OnLevelLoaded.Raise();
  driver->Step();
  for (int i = 0; i < 5; ++i) EXPECT_NE(Icon(i), nullptr) << i;
  gm.unitNames = {"Archer", "Knight", "Swordsman"};
  GameManager::OnLevelLoaded.Raise();
  driver->Step();
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(Icon(i), nullptr) << i;
    EXPECT_EQ(Icon(i)->GetComponent<game::UIUnitIcon>()->unitName, gm.unitNames[i]);
  }
  EXPECT_EQ(Icon(3), nullptr);
  EXPECT_EQ(Icon(4), nullptr);
}

TEST_F(ScreenGameTest, StartIsEnabledExactlyWhenNothingMoreCanBeBoughtAndCostsColourByAffordability) {
  GameManager& gm = Battle();
  const int cheapest = Cheapest();
  const std::string first = gm.unitNames[0];
  auto costColour = [&] { return Icon(0)->FindChild("Cost")->GetComponent<widgets::Label>()->color; };
  auto* icon = Icon(0)->GetComponent<game::UIUnitIcon>();
  struct Case {
    int money;
    bool startEnabled;
  };
  // The expected state flips at each case, so a button that ignored the event would fail. If the
  // cheapest unit costs 10, then 10 coins still buy one (closed), 9 buy none (open), 110 buy
  // several (closed) and 0 buy none (open).
  for (Case c : {Case{cheapest, false}, Case{cheapest - 1, true}, Case{cheapest + 100, false}, Case{0, true}}) {
    gm.money = c.money;
    // Writing the money field tells nobody; the event is what brings Start, the label and the cost
    // colours up to date.
    GameManager::OnMoneyChanged.Raise();
    EXPECT_EQ(Start().isEnabled, c.startEnabled) << c.money;
    EXPECT_EQ(Money(), std::to_string(c.money));
  }
  // The exact price still counts as affordable, and one coin less turns the colour.
  gm.money = Cost(first);
  GameManager::OnMoneyChanged.Raise();
  EXPECT_EQ(costColour(), icon->costDefaultColor);
  gm.money = Cost(first) - 1;
  GameManager::OnMoneyChanged.Raise();
  EXPECT_EQ(costColour(), icon->noMoneyColor);
}

TEST_F(ScreenGameTest, FirstTapRaisesAndArmsAnIconSecondTapOpensItsInformation) {
  GameManager& gm = Battle();
  ASSERT_GE(gm.unitNames.size(), 2u) << "level 1 sells two unit types or more";
  ASSERT_TRUE(Tap(std::string(kIcons) + "/0"));
  EXPECT_FLOAT_EQ(Icon(0)->LocalPosition().y, 50);
  EXPECT_EQ(gm.spawningUnit, 0);
  ASSERT_TRUE(Tap(std::string(kIcons) + "/1"));
  // Arming another icon lowers the one before, so a single icon stands raised, the one that
  // spawningUnit names.
  EXPECT_FLOAT_EQ(Icon(0)->LocalPosition().y, 0);
  EXPECT_FLOAT_EQ(Icon(1)->LocalPosition().y, 50);
  EXPECT_EQ(gm.spawningUnit, 1);
  EXPECT_EQ(Screen().SelectedUnitIcon(), Icon(1)->GetComponent<game::UIUnitIcon>());

  // Counted beforehand because the container may already hold popups; the check below is on the
  // difference.
  int popupsBefore = Ui("PopupContainer")->ChildCount();
  ASSERT_TRUE(Tap(std::string(kIcons) + "/1"));
  // The second tap must not disarm the type or lower its icon.
  EXPECT_EQ(gm.spawningUnit, 1);
  EXPECT_FLOAT_EQ(Icon(1)->LocalPosition().y, 50);
  if (rt->GetTemplates().Has("Popups/PopupUnitInfo")) {
    EXPECT_EQ(Ui("PopupContainer")->ChildCount(), popupsBefore + 1);
  }
}

TEST_F(ScreenGameTest, DeleteShowsWhileAUnitIsSelectedAndRecallsIt) {
  GameManager& gm = Battle();
  const int money = gm.money;
  gm.SetSpawningUnit(0);
  // Spawning takes the cost off the money and leaves the new unit selected, which is what brings
  // up Delete after the next step.
  Unit* unit = gm.SpawnUnit(0, FreeColumn());
  ASSERT_NE(unit, nullptr);
  driver->Step();
  ASSERT_TRUE(DeleteShown());
  EXPECT_EQ(Money(), std::to_string(money - Cost(gm.unitNames[0])));
  ASSERT_TRUE(Tap(std::string(kGame) + "/DelBtn"));
  EXPECT_FALSE(DeleteShown());
  // A recall gives back the full cost, so the money ends where it began.
  EXPECT_EQ(gm.money, money);
  EXPECT_EQ(Money(), std::to_string(money));
}

TEST_F(ScreenGameTest, StartHidesThePlacementPartAndTheBattleRuns) {
  GameManager& gm = Battle();
  // With no money nothing more can be bought, which opens Start; with enough left for a unit the
  // tap would not begin the battle.
  gm.money = 0;
  GameManager::OnMoneyChanged.Raise();
  ASSERT_TRUE(Tap(std::string(kGame) + "/StartBtn"));
  EXPECT_TRUE(gm.Started());
  EXPECT_EQ(Ui(std::string(kGame) + "/SpawnUnitGrp"), nullptr);
  EXPECT_EQ(Ui(std::string(kGame) + "/MoneyLbl"), nullptr);
  EXPECT_EQ(Ui(std::string(kGame) + "/StartBtn"), nullptr);
}

TEST_F(ScreenGameTest, EveryUnitHasABarInItsSidesColourFilledByItsHealth) {
  GameManager& gm = Battle();
  // One unit of ours beside the level's enemies, so that the loop meets both sides' colours and
  // patterns.
  Unit* ally = gm.SpawnUnit(0, FreeColumn());
  ASSERT_NE(ally, nullptr);
  driver->Step();
  std::vector<Unit*> units = gm.UnitsInScene();
  ASSERT_GE(units.size(), 2u);
  for (Unit* u : units) {
    UIHealthBar* bar = Screen().HealthBarOf(*u);
    ASSERT_NE(bar, nullptr) << u->unitName;
    auto* fill = bar->progressBar.Get(bar->Object())->Foreground();
    // The side's colour, and its pattern: a striped fill for ours, notches over theirs.
    const bool ours = u->team == game::TeamEnum::Ally;
    EXPECT_EQ(fill->color, game::TeamColor(*u));
    EXPECT_EQ(fill->Object().GetComponent<widgets::Sprite>()->spriteName,
              ours ? bar->allyFill : bar->enemyFill);
    // Without this, two equal sprite names would pass the check above while the sides looked
    // alike.
    EXPECT_NE(bar->allyFill, bar->enemyFill);
    host::SceneObject* notches = bar->notches.Get(bar->Object());
    ASSERT_NE(notches, nullptr);
    EXPECT_EQ(notches->ActiveSelf(), !ours) << u->unitName;
    EXPECT_FLOAT_EQ(bar->Fill(), 1);
    // Over its unit on screen, recomputed each frame.
    auto* follow = bar->Object().GetComponent<game::UIFollowTarget>();
    host::Vec3 expected = game::GUIManager::instance->GetUIPosByWorldPos(u->Object().Position() + follow->offset);
    EXPECT_NEAR(bar->Object().Position().x, expected.x, 1e-3);
    EXPECT_NEAR(bar->Object().Position().y, expected.y, 1e-3);
  }
  // The fields are set directly, so the bar learns of them from the event alone: 30 of 120 is a
  // quarter.
  ally->maxHp = 120;
  ally->hp = 30;
  ally->OnHealthChanged.Raise();
  EXPECT_FLOAT_EQ(Screen().HealthBarOf(*ally)->Fill(), 0.25f);
}

TEST_F(ScreenGameTest, BarsOfUnitsGoneWithoutAnnouncementReturnToThePool) {
  GameManager& gm = Battle();
  Unit* ally = gm.SpawnUnit(0, FreeColumn());
  driver->Step();
  UIHealthBar* bar = Screen().HealthBarOf(*ally);
  ASSERT_NE(bar, nullptr);
  // Held apart from the screen's own lookup, which needs the unit that is about to be destroyed.
  // It must still be set afterwards: the bar is switched off for reuse, not destroyed with its
  // unit.
  host::Ref<UIHealthBar> kept(bar);
  const size_t active = ActiveItems("Hud").size();
  rt->DestroyImmediate(ally->Object());  // as a scene change would, with no despawn
  driver->Step();
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->Object().ActiveSelf());
  // Exactly one fewer, so the bars of the other units stay in use.
  EXPECT_EQ(ActiveItems("Hud").size(), active - 1);
  // A despawn announcement for a unit that never had a bar changes nothing.
  Unit* enemy = gm.UnitsInScene().front();
  // Never spawned, so the screen has no bar to find for it.
  Unit stranger;
  GameManager::OnUnitDespawned.Raise(&stranger);
  EXPECT_NE(Screen().HealthBarOf(*enemy), nullptr);
  EXPECT_EQ(ActiveItems("Hud").size(), active - 1);
}

TEST_F(ScreenGameTest, DamageNumbersRiseOverTheHitSpotAndReturnToThePool) {
  Unit* enemy = Battle().UnitsInScene().front();
  // The event alone makes a number appear; no attack takes place and no health changes.
  GameManager::OnUnitTakeDamage.Raise(enemy, 7);
  // A few frames apart, yet close enough that both numbers are up together and need an item each.
  driver->StepFrames(3);
  GameManager::OnUnitTakeDamage.Raise(enemy, 12);
  driver->Step();
  std::vector<host::SceneObject*> shown = ActiveItems("DamageTexts");
  ASSERT_EQ(shown.size(), 2u);
  // A set, as the order of the items in the pool is not part of the rule.
  std::set<std::string> texts;
  for (host::SceneObject* item : shown) {
    texts.insert(item->GetComponentInChildren<widgets::Label>()->Shown());
    // The item itself stays at this point, 3 units above the enemy's position, while its label
    // moves inside it.
    host::Vec3 at = game::GUIManager::instance->GetUIPosByWorldPos(enemy->Object().Position() + host::Vec3{0, 3, 0});
    EXPECT_NEAR(item->Position().x, at.x, 1e-3);
    EXPECT_NEAR(item->Position().y, at.y, 1e-3);
  }
  EXPECT_EQ(texts, (std::set<std::string>{"7", "12"}));
  // The label rises from the item's point.
  EXPECT_GT(shown[0]->FindChild("Text")->LocalPosition().y, 0);
  driver->RunFor(1.5);
  EXPECT_TRUE(ActiveItems("DamageTexts").empty());
}

TEST_F(ScreenGameTest, TheSpeedButtonStepsThroughOneTwoAndFourTimesAndIsSaved) {
  const std::string button = std::string(kGame) + "/SpeedBtn";
  auto label = [&] { return Ui(button + "/Label")->GetComponent<widgets::Label>()->Shown(); };
  EXPECT_EQ(label(), "1\u00d7");
  // The game starts at 1, so the third tap checks the wrap from 4 back to 1. Time scale, label and
  // saved value are compared after each tap, so a speed that was saved late would show.
  for (float expected : {2.0f, 4.0f, 1.0f}) {
    ASSERT_TRUE(Tap(button));
    EXPECT_FLOAT_EQ(rt->GetTime().timeScale, expected);
    EXPECT_EQ(label(), fmt::format("{}\u00d7", expected));
    EXPECT_FLOAT_EQ(game::BattleSpeed::Saved(rt->Prefs()), expected);
  }
}

}  // namespace
