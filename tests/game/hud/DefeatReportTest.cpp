// After a lost battle the end popup says how it went, survivors of each side and turns, and
// shows a tip about what was in that battle (what beat the player first), never the same tip
// twice in a row. A win shows neither.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/hud/DefeatTip.h"
#include "game/units/Unit.h"
#include "support/BattleByTaps.h"

namespace {

class DefeatReportTest : public testsupport::BattleByTapsTest {
 protected:
  // Plays the battle of the army on the field by a tap on Start, counting each side's units
  // and deaths as the battle announces them, until the end popup is up.
  void PlayToTheEnd() {
    fielded.clear();
    died.clear();
    for (game::Unit* u : Battle().UnitsInScene()) fielded[u->team] += 1;
    host::Subscription<game::Unit*> deaths(game::GameManager::OnUnitDespawned,
                                           [this](game::Unit* u) { died[u->team] += 1; });
    ASSERT_TRUE(Tap("ScreenContainer/Game/StartBtn"));
    ASSERT_TRUE(driver->RunUntil([&] { return Battle().Over(); }, 300));
    ASSERT_TRUE(driver->RunUntil([&] { return Ui(kEndPopup) != nullptr; }, 3));
    driver->RunFor(0.5);
  }
  std::string Text(const std::string& path) {
    host::SceneObject* o = Ui(std::string(kEndPopup) + "/" + path);
    return o ? o->GetComponent<widgets::Label>()->Shown() : std::string();
  }
  // The subjects of the enemy units still standing: their types, weapons and skills.
  std::set<std::string> WinnersSubjects() {
    std::set<std::string> out;
    for (game::Unit* u : Battle().UnitsInScene()) {
      if (u->team != game::TeamEnum::Enemy || u->died) continue;
      const game::UnitConfig& cfg = game::ConfigsManager::units().at(u->unitName);
      out.insert(u->unitName);
      out.emplace(records::EnumName(cfg.weapon));
      for (game::SkillType s : cfg.skills) out.emplace(records::EnumName(s));
    }
    return out;
  }
  std::map<game::TeamEnum, int> fielded, died;
};

TEST_F(DefeatReportTest, ALossShowsSurvivorsTurnsAndATipAboutWhatBeatThePlayer) {
  using game::TeamEnum;
  StartOn(1);
  ASSERT_TRUE(PlaceAll({{"Archer", 30}, {"Archer", 35}, {"Archer", 15}}));
  std::string lastTip;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "the first loss" : "the same loss again, by Play again");
    PlayToTheEnd();
    ASSERT_FALSE(Battle().Won());
    ASSERT_NE(Ui(std::string(kEndPopup) + "/Report"), nullptr) << "the report is shown";
    const int allies = fielded[TeamEnum::Ally], enemies = fielded[TeamEnum::Enemy];
    EXPECT_EQ(allies, 3);
    EXPECT_EQ(Text("Report/Summary"),
              fmt::format("Your units left: {} of {}\nEnemy units left: {} of {}\nTurns: {}",
                          allies - died[TeamEnum::Ally], allies, enemies - died[TeamEnum::Enemy], enemies,
                          Battle().turn));
    EXPECT_GE(Battle().turn, 1);

    host::SceneObject* tip = Ui(std::string(kEndPopup) + "/Report/Tip");
    ASSERT_NE(tip, nullptr) << "a tip is shown";
    const std::string key = tip->GetComponent<widgets::Label>()->key;
    EXPECT_EQ(Text("Report/Tip"), widgets::Localization::Current().Get(key, false)) << "drawn in English";
    const game::TipFits fits = game::ShippedTipFits();
    ASSERT_TRUE(fits.count(key)) << key << " names nothing of the battle";
    const std::set<std::string> winners = WinnersSubjects();
    bool aboutWinners = false;
    for (const std::string& s : fits.at(key)) aboutWinners = aboutWinners || winners.count(s);
    EXPECT_TRUE(aboutWinners) << key << " is not about the enemy units that won";
    EXPECT_NE(key, lastTip) << "not the tip of the last loss";
    lastTip = key;
    ASSERT_TRUE(Tap(std::string(kEndPopup) + "/PlayAgainBtn"));
    ASSERT_TRUE(WaitForLevel());
    driver->RunFor(0.1);
  }
}

TEST_F(DefeatReportTest, AWinShowsNoReport) {
  StartOn(0);
  ASSERT_TRUE(PlaceAll({{"Archer", 15}, {"Swordsman", 16}}));
  PlayToTheEnd();
  ASSERT_TRUE(Battle().Won());
  EXPECT_EQ(Ui(std::string(kEndPopup) + "/Report"), nullptr);
  EXPECT_NE(Ui(std::string(kEndPopup) + "/Icon"), nullptr);
}

}  // namespace
