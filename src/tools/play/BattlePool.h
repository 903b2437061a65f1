// Plays many independent battles on every core. The host runtime is one per process (its
// current instance, static holders and events), so the work is spread over worker processes
// forked from this one, each with its own copy of the loaded runtime, talking over pipes.
// Results come back in the order the battles were asked for, so they do not depend on how
// many workers played them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/play/BattleRunner.h"

namespace tools {

struct BattleJob {
  int level = 1;
  std::vector<ArmyEntry> army;
  int budget = -1;  // in place of the level's budget when 0 or more
};

struct BattleResult {
  std::string error;
  bool ended = false;
  bool won = false;
  bool stalemate = false;
  int turns = 0;
  double seconds = 0;
  double health = 0;  // BattleOutcome::health
};

class BattlePool {
 public:
  // `jobs` workers; 1 plays in this process. `maxSeconds`: game time before a battle is called off.
  BattlePool(BattleRunner& runner, int jobs, double maxSeconds);
  ~BattlePool();
  BattlePool(const BattlePool&) = delete;
  BattlePool& operator=(const BattlePool&) = delete;

  BattleRunner& Runner() { return runner_; }
  int Jobs() const { return static_cast<int>(workers_.size()) + (workers_.empty() ? 1 : 0); }
  // Error text when a worker could not be started or died; the pool then plays nothing more.
  const std::string& Error() const { return error_; }

  // Plays `jobs` in order. `keepGoing(finished)` is asked after every battle; once it says no,
  // no further battle is started and the results of the longest finished prefix are returned.
  std::vector<BattleResult> Play(const std::vector<BattleJob>& jobs,
                                 const std::function<bool(size_t finished)>& keepGoing);

  // Battles one at a time, for a caller that keeps several searches going at once: `Give`
  // hands a battle to a free place (Free() > 0), `Collect` waits for one under way to end.
  // With one job a battle is played inside `Give`. `tag` (0 or more) tells the results apart.
  int Free() const;
  int UnderWay() const;
  // False when the pool has failed (Error says why) and the battle was not handed out.
  bool Give(long tag, const BattleJob& job);
  // The next battle to end and its tag; none when nothing is under way, or when a worker died
  // (Error says so; its battle is lost, the others can still be collected).
  std::optional<std::pair<long, BattleResult>> Collect();

  // Wall seconds the workers (or this process, on one job) have held a battle, summed: over the
  // run's wall time and the number of workers, how busy the pool was kept.
  double BusySeconds() const { return busy_; }

  // The number of cores of this machine.
  static int Cores();

 private:
  struct Worker {
    pid_t pid = -1;
    int toWorker = -1;
    int fromWorker = -1;
    std::string pending;  // bytes read that do not yet form a whole line
    long job = -1;        // the job it plays now
    std::chrono::steady_clock::time_point since;  // ... given then
  };
  using Clock = std::chrono::steady_clock;

  BattleResult PlayHere(const BattleJob& job);
  [[noreturn]] void ServeAndExit(int in, int out);
  void Stop();

  BattleRunner& runner_;
  double maxSeconds_;
  std::vector<Worker> workers_;
  std::deque<std::pair<long, BattleResult>> playedHere_;  // one job: given, not yet collected
  std::string error_;
  double busy_ = 0;
};

// The line forms of a job and a result, as the pipes carry them.
std::string JobLine(const BattleJob& job);
bool ParseJobLine(const std::string& line, BattleJob& job);
std::string ResultLine(const BattleResult& result);
bool ParseResultLine(const std::string& line, BattleResult& result);

}  // namespace tools
