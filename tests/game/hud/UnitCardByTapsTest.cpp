// What a new player learns of the units by taps on what is drawn: the icons name their types
// and mark the ones met for the first time, the card says what each skill does, and a tap on an
// enemy during placement shows the enemy's card.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/config/UnitsMet.h"
#include "game/hud/PopupUnitInfo.h"
#include "game/levels/LevelManager.h"
#include "support/BattleByTaps.h"

namespace {

class UnitCardByTapsTest : public testsupport::BattleByTapsTest {
 protected:
  std::string Text(const std::string& key) { return widgets::Localization::Current().Get(key, false); }
  std::string Shown(const std::string& path) {
    host::SceneObject* o = Ui(path);
    auto* label = o ? o->GetComponent<widgets::Label>() : nullptr;
    return label ? label->Shown() : "(none)";
  }
  // The types whose icons show the "new" mark.
  std::set<std::string> Marked() {
    std::set<std::string> marked;
    for (size_t i = 0; i < Battle().unitNames.size(); ++i)
      if (Ui(std::string(kIcons) + std::to_string(i) + "/NewMark")) marked.insert(Battle().unitNames[i]);
    return marked;
  }
  int IconOf(const std::string& type) {
    auto& names = Battle().unitNames;
    return static_cast<int>(std::find(names.begin(), names.end(), type) - names.begin());
  }
  // The first tap arms the type, the second opens its card.
  bool OpenCard(const std::string& type) {
    const std::string icon = std::string(kIcons) + std::to_string(IconOf(type));
    return Tap(icon) && Tap(icon) && Ui(kCard);
  }
  bool TapEnemy(game::Unit& u) {
    host::Vec3 p = rt->MainCamera()->WorldToScreen(u.Object().Position());
    host::Vec2 at{p.x, p.y};
    if (widgets::HitTest(*rt, at)) return false;  // under the interface: not a tap on the unit
    driver->Tap(at);
    driver->RunFor(0.3);
    return true;
  }
  // The first enemy drawn where a tap reaches it (not under the interface).
  game::Unit* FirstEnemy() {
    for (game::Unit* u : Battle().UnitsInScene()) {
      host::Vec3 p = rt->MainCamera()->WorldToScreen(u->Object().Position());
      if (u->team == game::TeamEnum::Enemy && !widgets::HitTest(*rt, {p.x, p.y})) return u;
    }
    return nullptr;
  }
  static constexpr const char* kCard = "PopupContainer/PopupUnitInfo";
};

TEST_F(UnitCardByTapsTest, IconsNameTheirTypes) {
  StartOn(4);
  for (size_t i = 0; i < Battle().unitNames.size(); ++i)
    EXPECT_EQ(Shown(std::string(kIcons) + std::to_string(i) + "/Name"),
              Text("unit_name_" + Battle().unitNames[i]));
}

TEST_F(UnitCardByTapsTest, TheCardShowsALinePerSkillWithWhatItDoes) {
  StartOn(4);  // level 5: Spearman, Archer, Crossbowman, Knight
  struct Case {
    const char* type;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Knight", {Text("skill_name_Cavalry") + ": " + Text("skill_desc_Cavalry")}},
      {"Archer", {Text("unit_info_no_skill")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_TRUE(OpenCard(c.type));
    std::vector<std::string> lines;
    std::string shown = Shown(std::string(kCard) + "/SkillLines");
    for (size_t at = 0, end; at <= shown.size(); at = end + 1) {
      end = std::min(shown.find('\n', at), shown.size());
      lines.push_back(shown.substr(at, end - at));
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(Shown(std::string(kCard) + "/About"), Text(std::string("unit_desc_") + c.type));
    EXPECT_FALSE(Ui(std::string(kCard) + "/EnemyMark")) << "the player's own type";
    ASSERT_TRUE(Tap(std::string(kCard) + "/CloseBtn"));
    ASSERT_FALSE(Ui(kCard));
  }
}

TEST_F(UnitCardByTapsTest, TheNewMarkAndTheIntroductionShowOnceAType) {
  // The first level, as the game starts: both its types are new.
  EXPECT_EQ(Marked(), (std::set<std::string>{"Swordsman", "Archer"}));
  StartOn(3);  // level 4: Swordsman, Spearman, Archer, Crossbowman
  EXPECT_EQ(Marked(), (std::set<std::string>{"Spearman", "Crossbowman"}));
  ASSERT_TRUE(Ui("ScreenContainer/Game/UnitIntro"));
  EXPECT_NE(Shown("ScreenContainer/Game/UnitIntro/Title").find(Text("unit_name_Crossbowman")),
            std::string::npos);
  // A tap on an icon: the player has found them; the introduction goes, the marks stay.
  ASSERT_TRUE(Tap(std::string(kIcons) + "0"));
  EXPECT_FALSE(Ui("ScreenContainer/Game/UnitIntro"));
  EXPECT_EQ(Marked().size(), 2u);

  StartOn(3);  // the same level again, in a new run on the same store
  EXPECT_TRUE(Marked().empty());
  EXPECT_FALSE(Ui("ScreenContainer/Game/UnitIntro"));

  StartOn(4);  // level 5 adds the Knight
  EXPECT_EQ(Marked(), std::set<std::string>{"Knight"});
  ASSERT_TRUE(Ui("ScreenContainer/Game/UnitIntro"));
  EXPECT_NE(Shown("ScreenContainer/Game/UnitIntro/Text").find(Text("unit_desc_Knight")), std::string::npos);
  // A tap on the introduction closes it.
  ASSERT_TRUE(Tap("ScreenContainer/Game/UnitIntro"));
  EXPECT_FALSE(Ui("ScreenContainer/Game/UnitIntro"));

  // The last level sells every type: to a player who met none, the title counts them and the
  // text names them all, each still readable.
  game::UnitsMet::Forget(rt->Prefs());
  StartOn(game::LevelManager::LevelCount() - 1);
  ASSERT_TRUE(Ui("ScreenContainer/Game/UnitIntro"));
  const std::string all = Shown("ScreenContainer/Game/UnitIntro/Text");
  EXPECT_NE(Shown("ScreenContainer/Game/UnitIntro/Title").find("10"), std::string::npos);
  for (const std::string type : {"Swordsman", "Knight", "Bomber", "Defender"})
    EXPECT_NE(all.find(Text("unit_name_" + type)), std::string::npos) << type;

  // Under its own key: the progress text is as the game wrote it without.
  EXPECT_EQ(game::UnitsMet::Load(rt->Prefs()).count("Knight"), 1u);
  EXPECT_EQ(rt->Prefs().GetString(game::GameData::KEY).find("Knight"), std::string::npos);
}

TEST_F(UnitCardByTapsTest, ATapOnAnEnemyOpensItsCardUntilTheBattleStarts) {
  StartOn(4);
  game::Unit* enemy = FirstEnemy();
  ASSERT_TRUE(enemy);
  const std::string type = enemy->unitName;
  ASSERT_TRUE(TapEnemy(*enemy));
  ASSERT_TRUE(Ui(kCard)) << "no card for the enemy";
  EXPECT_TRUE(Ui(std::string(kCard) + "/EnemyMark"));
  EXPECT_EQ(Shown(std::string(kCard) + "/Name"), Text("unit_name_" + type));
  EXPECT_FALSE(Battle().selectedUnit) << "an enemy is never selected";
  ASSERT_TRUE(Tap(std::string(kCard) + "/CloseBtn"));
  ASSERT_FALSE(Ui(kCard));

  // With a type armed, the same tap still shows the card and places nothing.
  ASSERT_TRUE(Tap(std::string(kIcons) + "0"));
  const size_t placed = Battle().units.size();
  ASSERT_TRUE(TapEnemy(*FirstEnemy()));
  EXPECT_TRUE(Ui(kCard));
  EXPECT_EQ(Battle().units.size(), placed);
  ASSERT_TRUE(Tap(std::string(kCard) + "/CloseBtn"));

  Battle().StartGame();
  driver->RunFor(0.2);
  game::Unit* still = FirstEnemy();
  ASSERT_TRUE(still && TapEnemy(*still));
  EXPECT_FALSE(Ui(kCard)) << "the battle runs";
}

}  // namespace
