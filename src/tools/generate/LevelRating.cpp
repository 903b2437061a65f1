#include "tools/generate/LevelRating.h"

#include <map>

#include "platform/host/Assets.h"
#include "tools/editor/LevelFiles.h"
#include "tools/play/BattlePool.h"
#include "tools/play/BattleRunner.h"
#include "tools/play/Progress.h"
#include "tools/solve/Balance.h"

namespace tools::generate {
namespace {

// Game time before a battle is called off, as `solve` has it.
constexpr double MAX_BATTLE_SECONDS = 600;
// No wall-clock deadline: a search cut short by time could end differently on another run.
constexpr double NO_DEADLINE = 1e18;

}  // namespace

LevelRating::LevelRating(int jobs) : jobs_(jobs) {}

LevelRating::~LevelRating() {
  runner_.reset();
  host::Assets::SetTexts({});
}

int LevelRating::Install(const game::editor::EditLevel& level, std::string& error) {
  host::Assets::SetTexts({});  // the lists as shipped, to add this level to
  game::editor::LevelTexts saved = game::editor::SavedTexts(level, -1);
  if (!saved.error.empty()) {
    error = saved.error;
    return 0;
  }
  host::Assets::SetTexts(std::map<std::string, std::string>(saved.texts.begin(), saved.texts.end()));
  // Booted after the texts are in place: its scene list then holds the new level. Every later
  // load boots afresh and reads them again.
  if (!runner_) runner_ = std::make_unique<BattleRunner>();
  if (!runner_->StartError().empty()) {
    error = runner_->StartError();
    return 0;
  }
  return saved.number + 1;
}

Rating LevelRating::Rate(const game::editor::EditLevel& level, int tries) {
  Rating out;
  const int number = Install(level, out.error);
  if (number == 0) return out;
  LevelOffer offer = runner_->Offer(number);
  if (!offer.error.empty()) {
    out.error = offer.error;
    return out;
  }
  std::vector<BattleJob> jobs;
  for (int t = 0; t < tries; ++t) jobs.push_back({number, RandomArmy(offer, BalanceSeed(1, number, t)), -1});
  // A pool per level: its workers are forked with the texts of this level in place.
  BattlePool pool(*runner_, jobs_, MAX_BATTLE_SECONDS);
  std::vector<BattleResult> results = pool.Play(jobs, [](size_t) { return true; });
  if (!pool.Error().empty()) out.error = pool.Error();
  for (const BattleResult& r : results) {
    if (!r.error.empty() && out.error.empty()) out.error = r.error;
    out.wins += r.won;
    ++out.tries;
  }
  battles_ += static_cast<long>(results.size());
  return out;
}

SolveReport LevelRating::Search(const game::editor::EditLevel& level, long battles) {
  SolveReport report;
  const int number = Install(level, report.error);
  if (number == 0) return report;
  SolveOptions options;
  options.level = number;
  options.battles = battles;
  options.quiet = true;
  options.objective = Objective::Health;
  options.maxSeconds = MAX_BATTLE_SECONDS;
  BattlePool pool(*runner_, jobs_, MAX_BATTLE_SECONDS);
  Progress quiet("generate", true);
  report = SolveLevel(pool, options, number, NO_DEADLINE, quiet);
  if (report.error.empty() && !pool.Error().empty()) report.error = pool.Error();
  battles_ += report.battles;
  return report;
}

}  // namespace tools::generate
