// Damage numbers say whose side took the blow: a hit on the player's unit and a hit on an enemy
// differ in colour and in the mark beside the number (heart, star), not in red and green alone.
// Numbers come from one pool, so an item that showed one side shows the other when reused.
#include <gtest/gtest.h>

#include <map>

#include "game/battle/GameManager.h"
#include "game/hud/UIFollowTarget.h"
#include "game/units/Unit.h"
#include "platform/widgets/Sprite.h"
#include "support/BattleByTaps.h"

namespace {

using game::TeamEnum;

struct Look {
  host::Color color;
  bool heart = false;
  bool star = false;
};

class DamageTextSideTest : public testsupport::BattleByTapsTest {};

TEST_F(DamageTextSideTest, HitsOnEachSideLookApartByColourAndMark) {
  StartOn(1);
  ASSERT_TRUE(PlaceAll({{"Archer", 30}, {"Archer", 35}, {"Archer", 15}}));
  std::map<TeamEnum, std::vector<Look>> seen;
  std::map<const host::SceneObject*, std::set<TeamEnum>> sidesOfItem;
  host::Subscription<game::Unit*, int> hits(
      game::GameManager::OnUnitTakeDamage, [&](game::Unit* u, int damage) {
        // The screen has just shown this hit: the item over the spot, with its number, not yet risen.
        const host::Vec3 spot = u->Object().Position() + host::Vec3{0, 3, 0};
        for (host::SceneObject* item : Ui("ScreenContainer/Game/DamageTexts")->Children()) {
          auto* anchor = item->GetComponent<game::UIFollowTarget>();
          host::SceneObject* text = item->FindChild("Text");
          if (!item->ActiveSelf() || !anchor || !text || anchor->targetPos != spot ||
              text->LocalPosition().y != 0)
            continue;
          auto* label = text->GetComponent<widgets::Label>();
          if (label->Shown() != std::to_string(damage)) continue;
          host::SceneObject* heart = text->FindChild("Heart");
          host::SceneObject* star = text->FindChild("Star");
          ASSERT_TRUE(heart && star);
          seen[u->team].push_back({label->color, heart->ActiveSelf(), star->ActiveSelf()});
          sidesOfItem[item].insert(u->team);
          return;
        }
        ADD_FAILURE() << "no number shown for a hit of " << damage;
      });
  ASSERT_TRUE(Tap("ScreenContainer/Game/StartBtn"));
  ASSERT_TRUE(driver->RunUntil([&] { return Battle().Over(); }, 300));

  ASSERT_FALSE(seen[TeamEnum::Ally].empty());
  ASSERT_FALSE(seen[TeamEnum::Enemy].empty());
  const Look ally = seen[TeamEnum::Ally].front(), enemy = seen[TeamEnum::Enemy].front();
  for (const auto& [team, looks] : seen)
    for (const Look& l : looks) {
      const Look& want = team == TeamEnum::Ally ? ally : enemy;
      EXPECT_EQ(l.heart, team == TeamEnum::Ally);
      EXPECT_EQ(l.star, team == TeamEnum::Enemy);
      EXPECT_EQ(l.color.r, want.color.r);
      EXPECT_EQ(l.color.g, want.color.g);
      EXPECT_EQ(l.color.b, want.color.b);
    }
  EXPECT_FALSE(ally.color.r == enemy.color.r && ally.color.g == enemy.color.g &&
               ally.color.b == enemy.color.b);
  bool reused = false;
  for (const auto& [item, sides] : sidesOfItem) reused = reused || sides.size() == 2;
  EXPECT_TRUE(reused) << "the battle reused an item for the other side";
}

}  // namespace
