/*
 * Picks a tip by matching the subjects each tip names against what a battle held. FactsOf turns
 * the finished battle into sets of subject names, and ChooseDefeatTip filters the tips for the
 * build, keeps the best scored ones and draws one of them. The tip drawn is held in a function's
 * static variable, so it lasts for the run and is not saved.
 */
#include "game/hud/DefeatTip.h"

#include <algorithm>

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/hud/AdmobManager.h"
#include "game/units/Unit.h"
#include "platform/host/Log.h"

namespace game {
namespace {

constexpr const char* STALEMATE = "stalemate";
constexpr const char* ADVERTS = "adverts";  // a tip about watching a video: no fit, only a condition

// The type name goes in even when it has no configuration. A configured type with a bow and no
// skills adds two subjects, its own name and "Bow", so tips can name either.
void AddSubjects(std::set<std::string>& out, const std::string& type) {
  out.insert(type);
  auto it = ConfigsManager::units().find(type);
  if (it == ConfigsManager::units().end()) return;
  out.emplace(records::EnumName(it->second.weapon));
  for (SkillType skill : it->second.skills) out.emplace(records::EnumName(skill));
}

// Higher fits better: 3 names the stalemate that lost it, 2 what beat the player, 1 anything
// that fought, 0 names nothing, -1 names only what was not there.
int Score(const std::string& tip, const TipFits& fits, const BattleFacts& facts) {
  auto it = fits.find(tip);
  if (it == fits.end()) return 0;
  int best = -1;
  bool named = false;
  for (const std::string& subject : it->second) {
    // Skipped without setting `named`, so a tip with only this subject scores 0, like one that
    // names nothing, and not -1.
    if (subject == ADVERTS) continue;
    named = true;
    if (subject == STALEMATE) {
      // The best subject decides: a tip naming "Gun" and "Bow" scores 2 if a bow unit won, even if
      // no gun was fielded. Winners are tested before `fought`, as the same subject can be in
      // both.
      if (facts.stalemate) best = std::max(best, 3);
    } else if (facts.winners.count(subject)) {
      best = std::max(best, 2);
    } else if (facts.fought.count(subject)) {
      best = std::max(best, 1);
    }
  }
  return named ? best : 0;
}

std::string& LastShown() {
  static std::string last;
  return last;
}

}  // namespace

BattleFacts FactsOf(const GameManager& gm) {
  BattleFacts facts;
  facts.stalemate = gm.Stalemate();
  for (TeamEnum team : {TeamEnum::Ally, TeamEnum::Enemy})
    for (const std::string& type : gm.Fielded(team)) AddSubjects(facts.fought, type);
  // Only enemies still alive count as winners, while the loop above also takes in units that have
  // fallen.
  if (auto it = gm.teams.find(TeamEnum::Enemy); it != gm.teams.end())
    for (const host::Ref<Unit>& u : it->second.units)
      if (u && !u->died) AddSubjects(facts.winners, u->unitName);
  return facts;
}

std::vector<std::string> BestDefeatTips(const std::vector<std::string>& tips, const TipFits& fits,
                                        const BattleFacts& facts, const std::string& last) {
  std::vector<std::string> best;
  // Starts below the lowest score, -1, so the first tip considered is always kept. Scores of 0, 2,
  // 1, 2 leave the second and fourth tips.
  int bestScore = -2;
  for (const std::string& tip : tips) {
    if (tip == last && tips.size() > 1) continue;
    int score = Score(tip, fits, facts);
    if (score < bestScore) continue;
    if (score > bestScore) best.clear();
    bestScore = score;
    best.push_back(tip);
  }
  return best;
}

TipFits ShippedTipFits() {
  try {
    // A missing file gives empty fits without an error; one that cannot be read is logged and
    // gives the same.
    return ConfigsManager::LoadConfig<TipFits>("tipfits").value_or(TipFits{});
  } catch (const std::exception& e) {  // records::ReadError
    host::Log::Error(e.what());        // the tips still show, fitting or not
    return TipFits{};
  }
}

std::vector<std::string> TipsForThisBuild(const std::vector<std::string>& tips, const TipFits& fits,
                                          bool adverts) {
  std::vector<std::string> kept;
  for (const std::string& tip : tips) {
    auto it = fits.find(tip);
    bool aboutAdverts = it != fits.end() && std::count(it->second.begin(), it->second.end(), ADVERTS) > 0;
    if (adverts || !aboutAdverts) kept.push_back(tip);
  }
  return kept;
}

std::string ChooseDefeatTip(const BattleFacts& facts) {
  const TipFits fits = ShippedTipFits();
  // Filtering comes first, so the rule against repeating a tip counts only tips this build can
  // show.
  std::vector<std::string> best =
      BestDefeatTips(TipsForThisBuild(ConfigsManager::tips, fits, AdmobManager::adverts), fits, facts, LastShown());
  // Must precede the draw: with no tips, `size() - 1` would wrap round to a huge index.
  if (best.empty()) return {};
  static std::mt19937 rng{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, best.size() - 1);
  LastShown() = best[pick(rng)];
  return LastShown();
}

}  // namespace game
