// The tip a lost battle's popup shows: one about what was in that battle. A tip may name the
// subjects it is about in Configs/tipfits.json: unit types, weapons, skills, or "stalemate"; a tip
// about watching a video says "adverts", and a build without adverts never shows it.
// Tips about what beat the player come first, then tips about anything that fought, then tips
// that name nothing; a tip whose subjects were all absent comes last. The tip shown last time
// is not shown twice in a row.
#pragma once

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace game {

class GameManager;

// Tip key → the subjects it is about.
using TipFits = std::map<std::string, std::vector<std::string>>;

struct BattleFacts {
  std::set<std::string> fought;   // subjects of every unit either side fielded
  std::set<std::string> winners;  // subjects of the enemy units still standing
  bool stalemate = false;
};

// What the battle of `gm` held, once it is over.
BattleFacts FactsOf(const GameManager& gm);

// The tips that fit `facts` best, in the order of `tips`; `last` among them only when it is the
// one tip there is.
std::vector<std::string> BestDefeatTips(const std::vector<std::string>& tips, const TipFits& fits,
                                        const BattleFacts& facts, const std::string& last);

// `tips` without those about adverts (subject "adverts") in a build that shows none.
std::vector<std::string> TipsForThisBuild(const std::vector<std::string>& tips, const TipFits& fits,
                                          bool adverts);

// One of the best tips for the shipped configuration, drawn at random, and remembered as the
// last one for the next defeat of this run; "" when there are no tips.
std::string ChooseDefeatTip(const BattleFacts& facts);

// Configs/tipfits.json, read at each defeat; empty when it is not there (no tip fits better).
TipFits ShippedTipFits();

}  // namespace game
