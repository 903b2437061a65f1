// Which tips fit a lost battle: about a stalemate that lost it, then about what beat the player,
// then about anything that fought, then tips that name nothing; tips naming only what was absent
// come last, and the tip of the last loss is left out while there is another.
#include <gtest/gtest.h>

#include "game/hud/DefeatTip.h"

namespace {

using Tips = std::vector<std::string>;

TEST(DefeatTip, TheBestFittingTipsWin) {
  const Tips tips = {"general", "knight", "bomber", "bow", "stalemate", "placement"};
  const game::TipFits fits = {{"knight", {"Knight"}},
                              {"bomber", {"Bomber"}},
                              {"bow", {"Bow"}},
                              {"stalemate", {"stalemate"}},
                              {"placement", {"placement"}}};
  struct Case {
    const char* what;
    game::BattleFacts facts;
    std::string last;
    Tips best;
  };
  const Case cases[] = {
      {"what beat the player first",
       {{"Knight", "Sword", "Bow"}, {"Knight", "Sword"}, false},
       "",
       {"knight"}},
      {"of what fought, every tip about it", {{"Bomber", "Bow"}, {}, false}, "", {"bomber", "bow"}},
      {"a stalemate above all", {{"Knight"}, {"Knight"}, true}, "", {"stalemate"}},
      {"nothing named fought: the general tips", {{"Spearman"}, {"Spearman"}, false}, "", {"general"}},
      {"not the last one shown", {{"Knight"}, {"Knight"}, false}, "knight", {"general"}},
      {"the last one among others equally good", {{"Bomber", "Bow"}, {}, false}, "bow", {"bomber"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(game::BestDefeatTips(tips, fits, c.facts, c.last), c.best);
  }
}

TEST(DefeatTip, FewTipsStillGiveOne) {
  const game::BattleFacts facts{{"Knight"}, {"Knight"}, false};
  EXPECT_EQ(game::BestDefeatTips({"only"}, {}, facts, "only"), Tips{"only"}) << "the one tip there is";
  EXPECT_EQ(game::BestDefeatTips({"placement"}, {{"placement", {"placement"}}}, facts, ""), Tips{"placement"})
      << "a tip that fits nothing is better than none";
  EXPECT_TRUE(game::BestDefeatTips({}, {}, facts, "").empty());
}

TEST(DefeatTip, ATipAboutAdvertsIsOnlyShownWhereThereAreAdverts) {
  const Tips tips = {"general", "skip", "knight"};
  const game::TipFits fits = {{"skip", {"adverts"}}, {"knight", {"Knight"}}};
  EXPECT_EQ(game::TipsForThisBuild(tips, fits, true), tips);
  EXPECT_EQ(game::TipsForThisBuild(tips, fits, false), (Tips{"general", "knight"}));
  const game::BattleFacts nothingNamed{{"Spearman"}, {"Spearman"}, false};
  EXPECT_EQ(game::BestDefeatTips(tips, fits, nothingNamed, ""), (Tips{"general", "skip"}))
      << "where adverts show, the video tip is as good as any that names nothing";
}

}  // namespace
