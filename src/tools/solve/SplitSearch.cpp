#include "tools/solve/SplitSearch.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "tools/play/BattlePool.h"
#include "tools/play/Progress.h"
#include "tools/solve/Balance.h"
#include "tools/solve/LevelSearch.h"

namespace tools {
namespace {

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A list of battles whose results come back in any order: filled by army as they end.
struct Slots {
  std::vector<BattleJob> jobs;
  std::vector<std::string> keys;
  std::vector<const BattleResult*> results;  // none until its battle has ended
  std::unordered_map<std::string, std::vector<size_t>> waiting;
  size_t next = 0;     // the first that may still have to be handed out
  size_t missing = 0;  // results still to come

  void Reset(std::vector<BattleJob> given) {
    jobs = std::move(given);
    keys.clear();
    for (const BattleJob& j : jobs) keys.push_back(ArmyText(j.army));
    results.assign(jobs.size(), nullptr);
    waiting.clear();
    next = 0;
    missing = jobs.size();
  }
  // The first results that have come, in order.
  std::vector<BattleResult> Prefix() const {
    std::vector<BattleResult> out;
    for (const BattleResult* r : results) {
      if (!r) break;
      out.push_back(*r);
    }
    return out;
  }
};

// One level's search and every battle it has had played, by army.
struct Lane {
  int level = 0;
  std::unique_ptr<LevelSearch> search;
  bool searching = false;        // the search has not finished
  SolveReport report;            // once finished
  Slots random;                  // the random armies of the win share
  Slots round;                   // the round under way
  std::vector<BattleJob> ahead;  // the round guessed to come next, played on idle workers
  size_t aheadNext = 0;
  bool guessed = false;
  std::unordered_map<std::string, BattleResult> played;
  std::unordered_set<std::string> underWay;
  long given = 0;     // battles of its rounds and random armies handed out
  size_t filled = 0;  // results of the round under way that have come
};

class Split {
 public:
  Split(BattlePool& pool, const SolveOptions& options, double deadline, Progress& progress)
      : pool_(pool), options_(options), deadline_(deadline), progress_(progress) {}

  std::vector<SolveReport> Run(const std::vector<int>& levels);

 private:
  bool Stopped() const { return options_.stopped && options_.stopped(); }
  bool Open() const { return !failed_ && pool_.Error().empty() && Now() < deadline_ && !Stopped(); }
  // Starts rounds and takes those whose results are all in, until each lane waits on battles.
  void Advance(Lane& lane);
  void Finish(Lane& lane);
  // Hands out battles while a worker is free; false when there was none to hand out.
  bool GiveAll();
  bool GiveFrom(size_t lane, Slots& slots);
  bool GiveAhead(size_t lane);
  void Give(size_t lane, const BattleJob& job, const std::string& key);
  void Ended(Lane& lane, const std::string& key, BattleResult result);
  static void Fill(Slots& slots, const std::string& key, const BattleResult* result);
  void Report(const Lane& lane);

  BattlePool& pool_;
  const SolveOptions& options_;
  double deadline_;
  double start_ = 0;
  double span_ = 1;
  double randomUntil_ = 0;
  Progress& progress_;
  std::vector<Lane> lanes_;
  std::unordered_map<long, std::pair<size_t, std::string>> tags_;
  long nextTag_ = 0;
  bool failed_ = false;
  bool open_ = true;
};

void Split::Fill(Slots& slots, const std::string& key, const BattleResult* result) {
  auto waiting = slots.waiting.find(key);
  if (waiting == slots.waiting.end()) return;
  for (size_t i : waiting->second) {
    slots.results[i] = result;
    --slots.missing;
  }
  slots.waiting.erase(waiting);
}

void Split::Report(const Lane& lane) {
  const double timeShare = 1 - (deadline_ - Now()) / span_;
  if (lanes_.size() == 1) {
    progress_.Update(lane.search->Share(timeShare, lane.filled), lane.search->Note(lane.filled));
    return;
  }
  size_t finished = 0;
  long battles = 0;
  for (const Lane& l : lanes_) {
    finished += !l.searching;
    battles += l.search->Battles() + static_cast<long>(l.filled);
  }
  progress_.Update(std::max(timeShare, static_cast<double>(finished) / lanes_.size()),
                   fmt::format("{} of {} levels searched, {} battles", finished, lanes_.size(), battles));
}

void Split::Ended(Lane& lane, const std::string& key, BattleResult result) {
  lane.underWay.erase(key);
  const BattleResult* stored = &(lane.played[key] = std::move(result));
  const size_t before = lane.round.missing + lane.random.missing;
  Fill(lane.random, key, stored);
  if (lane.searching) {
    const size_t roundBefore = lane.round.missing;
    Fill(lane.round, key, stored);
    lane.filled += roundBefore - lane.round.missing;
  }
  // One update a result the search takes, as one battle played: the background search counts them.
  for (size_t n = before - (lane.round.missing + lane.random.missing); n > 0; --n) Report(lane);
}

void Split::Finish(Lane& lane) {
  lane.searching = false;
  lane.report = lane.search->Failed() ? lane.search->Report() : lane.search->Finish(Now() - start_);
  lane.round.Reset({});
  lane.ahead.clear();
  lane.filled = 0;
}

void Split::Advance(Lane& lane) {
  while (lane.searching) {
    if (lane.round.jobs.empty()) {
      // Between rounds: the one-worker loop's own test, then the next round.
      if (!(open_ && lane.search->UnderCap())) return Finish(lane);
      std::vector<BattleJob> jobs = lane.search->NextRound();
      if (jobs.empty()) return Finish(lane);
      lane.round.Reset(std::move(jobs));
      lane.ahead.clear();
      lane.aheadNext = 0;
      lane.guessed = false;
      lane.filled = 0;
      for (size_t i = 0; i < lane.round.jobs.size(); ++i) {
        auto known = lane.played.find(lane.round.keys[i]);
        if (known != lane.played.end()) {
          lane.round.results[i] = &known->second;
          --lane.round.missing;
          ++lane.filled;
          Report(lane);
        } else {
          lane.round.waiting[lane.round.keys[i]].push_back(i);
        }
      }
    }
    // Once stopped, the battles under way still end and count, as on one worker.
    if (lane.round.missing > 0 && (open_ || pool_.UnderWay() > 0)) return;
    // Whole, or as far as it got before the time ran out or the search was stopped.
    const std::vector<BattleResult> results = lane.round.Prefix();
    const bool whole = results.size() == lane.round.jobs.size();
    if (!lane.search->Take(results) || !pool_.Error().empty()) {
      // A battle's error, or a worker lost: the run is over (the caller reports it).
      if (!lane.search->Failed()) lane.search->Fail(pool_.Error());
      failed_ = true;
      open_ = false;
      return Finish(lane);
    }
    lane.round.Reset({});
    if (!whole) return Finish(lane);
  }
}

void Split::Give(size_t lane, const BattleJob& job, const std::string& key) {
  const long tag = nextTag_++;
  if (!pool_.Give(tag, job)) return;
  tags_.emplace(tag, std::make_pair(lane, key));
  lanes_[lane].underWay.insert(key);
}

bool Split::GiveFrom(size_t index, Slots& slots) {
  Lane& lane = lanes_[index];
  for (; slots.next < slots.jobs.size(); ++slots.next) {
    const size_t i = slots.next;
    if (slots.results[i] || lane.underWay.count(slots.keys[i])) continue;
    Give(index, slots.jobs[i], slots.keys[i]);
    ++lane.given;
    ++slots.next;
    return true;
  }
  return false;
}

bool Split::GiveAhead(size_t index) {
  Lane& lane = lanes_[index];
  if (!lane.searching || lane.round.jobs.empty() || lane.round.next < lane.round.jobs.size()) return false;
  if (!lane.guessed) {
    lane.guessed = true;
    lane.ahead = lane.search->GuessNextRound(lane.round.results);
    lane.aheadNext = 0;
  }
  for (; lane.aheadNext < lane.ahead.size(); ++lane.aheadNext) {
    std::string key = ArmyText(lane.ahead[lane.aheadNext].army);
    if (lane.played.count(key) || lane.underWay.count(key)) continue;
    Give(index, lane.ahead[lane.aheadNext++], key);
    return true;
  }
  return false;
}

bool Split::GiveAll() {
  bool gave = false;
  while (open_ && pool_.Free() > 0) {
    // The battles the searches wait for, the level with the fewest handed out first (so under
    // a time limit every level gets its share); then battles played ahead.
    std::vector<size_t> order(lanes_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return lanes_[a].given < lanes_[b].given; });
    const bool randomOpen = Now() < randomUntil_;
    bool one = false;
    for (size_t i : order) {
      if ((randomOpen && GiveFrom(i, lanes_[i].random)) ||
          (lanes_[i].searching && GiveFrom(i, lanes_[i].round))) {
        one = true;
        break;
      }
    }
    for (size_t i = 0; !one && i < order.size(); ++i) one = GiveAhead(order[i]);
    if (!one) break;
    gave = true;
  }
  return gave;
}

std::vector<SolveReport> Split::Run(const std::vector<int>& levels) {
  start_ = Now();
  span_ = std::max(1e-3, deadline_ - start_);
  // At most a third of the time: the search is what the run is for.
  randomUntil_ = start_ + span_ / 3;
  lanes_.reserve(levels.size());
  for (int level : levels) {
    Lane& lane = lanes_.emplace_back();
    lane.level = level;
    lane.search = std::make_unique<LevelSearch>(pool_.Runner(), options_, level);
    if (lane.search->Failed()) {
      // A level that cannot be searched ends the run: the caller reports it.
      failed_ = true;
      lane.report = lane.search->Report();
      continue;
    }
    lane.searching = true;
    std::vector<BattleJob> random;
    if (options_.all)
      for (int t = 0; t < options_.tries; ++t)
        random.push_back(
            {level, RandomArmy(lane.search->Offer(), BalanceSeed(1, level, t)), options_.budget});
    lane.random.Reset(std::move(random));
    for (size_t i = 0; i < lane.random.jobs.size(); ++i)
      lane.random.waiting[lane.random.keys[i]].push_back(i);
  }
  if (failed_) {
    std::vector<SolveReport> reports;
    for (Lane& lane : lanes_) reports.push_back(lane.searching ? lane.search->Report() : lane.report);
    return reports;
  }
  open_ = Open();
  for (;;) {
    for (Lane& lane : lanes_) Advance(lane);
    GiveAll();
    if (pool_.UnderWay() == 0) {
      // Nothing under way and nothing to give: every search has finished, or none may go on.
      if (std::none_of(lanes_.begin(), lanes_.end(), [](const Lane& l) { return l.searching; })) break;
      if (!open_) continue;  // Advance finishes them with what they have
      open_ = false;         // a pool that can play nothing more
      continue;
    }
    auto ended = pool_.Collect();
    if (ended) {
      auto tag = tags_.find(ended->first);
      if (tag != tags_.end()) {
        Ended(lanes_[tag->second.first], tag->second.second, std::move(ended->second));
        tags_.erase(tag);
      }
    }
    open_ = open_ && Open();
  }
  std::vector<SolveReport> reports;
  for (Lane& lane : lanes_) {
    const std::vector<BattleResult> random = lane.random.Prefix();
    lane.report.randomTries = static_cast<int>(random.size());
    for (const BattleResult& r : random) lane.report.randomWins += r.won;
    reports.push_back(std::move(lane.report));
  }
  return reports;
}

}  // namespace

std::vector<SolveReport> SolveLevels(BattlePool& pool, const SolveOptions& options,
                                     const std::vector<int>& levels, double deadline, Progress& progress) {
  Split split(pool, options, deadline, progress);
  return split.Run(levels);
}

}  // namespace tools
