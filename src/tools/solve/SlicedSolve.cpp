/*
 * Plays one level's search so that it can pause after a battle and pick up again at the next call.
 * The constructor boots the runner, a one-worker pool and the search; each Step then fetches a
 * round when none is open, plays it one battle at a time and hands the results to the search,
 * until the slice or the search ends. The open round and its results so far stay in the object
 * between calls.
 */
#include "tools/solve/SlicedSolve.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>

#include "platform/host/Assets.h"
#include "tools/solve/SolveMessages.h"

namespace tools {
namespace {

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SlicedSolve::SlicedSolve(const game::SolveRequest& request) : request_(request) {
  host::Assets::SetTexts(request.texts);
  runner_ = std::make_unique<BattleRunner>();
  if (!runner_->StartError().empty()) {
    error_ = runner_->StartError();
    return;
  }
  if (request.level < 1 || request.level > runner_->LevelCount()) {
    error_ = fmt::format("there is no level {} (levels 1 to {})", request.level, runner_->LevelCount());
    return;
  }
  // One battle at a time, here: the page has one worker for the search.
  pool_ = std::make_unique<BattlePool>(*runner_, 1, 600);
  SolveOptions options;
  options.level = request.level;
  options.budget = request.budget;
  options.seed = request.seed;
  options.battles = request.battles;
  options.quiet = true;
  options.objective = request.byHealth ? Objective::Health : Objective::Cost;
  search_ = std::make_unique<LevelSearch>(*runner_, options, request.level);
  start_ = Now();
  deadline_ = start_ + request.seconds;
  span_ = std::max(1e-3, deadline_ - Now());
}

SlicedSolve::~SlicedSolve() {
  // The texts were the request's: the resources read as their files again.
  host::Assets::SetTexts({});
}

bool SlicedSolve::KeepGoing(size_t finished) {
  // The first argument is the share of time gone: with a span of 60 s and 45 s left it is 1 - 0.75
  // = 0.25.
  const double share = search_->Share(1 - (deadline_ - Now()) / span_, finished);
  // The share never falls, so the progress shown does not run backwards.
  share_ = std::max(share_, std::clamp(share, 0.0, 1.0));
  return Now() < deadline_ && search_->UnderCap(static_cast<long>(finished)) && !cancelled_;
}

std::string SlicedSolve::Step(double seconds) {
  // The order matters: search_ is still null when the constructor returned early with an error.
  if (done_ || !error_.empty() || search_->Failed()) return Answer();
  const double until = Now() + seconds;
  for (;;) {
    if (round_.empty()) {
      // Between rounds: the loop's own test, then the next round.
      if (!(Now() < deadline_ && search_->UnderCap() && !cancelled_)) return Answer();
      round_ = search_->NextRound();
      played_.clear();
      if (round_.empty()) return Answer();
    }
    // A cancel that came between two slices stops the round as it stands.
    bool going = !cancelled_;
    if (going) {
      // The number of battles played is also the index of the next one, so results stay in the
      // round's order.
      std::vector<BattleResult> one = pool_->Play({round_[played_.size()]}, [](size_t) { return true; });
      if (one.empty()) {
        search_->Fail("a battle of the search did not finish");
        return Answer();
      }
      played_.push_back(one.front());
      going = KeepGoing(played_.size());
    }
    if (!going || played_.size() == round_.size()) {
      // A round cut short is handed over as well, so the battles already played still count.
      if (!search_->Take(played_)) return Answer();
      const bool cutShort = played_.size() < round_.size();
      round_.clear();
      played_.clear();
      if (cutShort) return Answer();
    }
    // Tested after a battle, so even a Step of 0 seconds moves the search on.
    if (Now() >= until) break;
  }
  return ProgressLine(share_, search_->Battles() + static_cast<long>(played_.size()));
}

std::string SlicedSolve::Answer() {
  // The first answer is kept, so Finish runs once and later calls return the same text.
  if (done_) return answer_;
  done_ = true;
  share_ = 1;
  if (!error_.empty())
    answer_ = ErrorLine(error_);
  else if (search_->Failed())
    answer_ = AnswerLine(search_->Report(), cancelled_);
  else
    answer_ = AnswerLine(search_->Finish(Now() - start_), cancelled_);
  return answer_;
}

}  // namespace tools
