// A search for the cheapest army that wins a level, running beside the game's window (the
// editor's "Solve"). The editor sees only this interface; BackgroundSolve is the search behind
// it, and a test may start another. A job never touches the caller's runtime: it plays its
// battles elsewhere and is read from the game thread by polling.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct SolveRequest {
  int level = 1;           // 1 is the first level of the build list
  int budget = -1;         // in place of the level's budget when 0 or more
  std::uint64_t seed = 1;  // of the random part of the search
  long battles = 2000;     // at most this many battles: under this cap the answer is the same every run
  double seconds = 60;     // wall time at most; a search cut short by it may differ from run to run
  int jobs = 0;            // worker processes; 0: half the cores
  // The par's search (`solve --objective health`): the win keeping the largest share of its
  // health; otherwise the cheapest win.
  bool byHealth = false;
  // Resource path -> text read in place of the file ("Scenes/level3.json"): unsaved edits.
  std::map<std::string, std::string> texts;
};

struct SolveUnit {
  std::string type;
  int column = 0;
  bool operator==(const SolveUnit&) const = default;
};

struct SolveResult {
  std::string error;  // the search could not run or failed; nothing else is meaningful then
  bool found = false;
  std::vector<SolveUnit> army;  // the cheapest win found, or the healthiest when byHealth
  int cost = 0;
  double health = 0;  // the share of its starting health the army keeps (byHealth only)
  long battles = 0;
  bool exhausted = false;  // nothing that could be cheaper was left to try
  bool cancelled = false;
};

class SolveJob {
 public:
  // Cancels a job still running and waits for it to stop.
  virtual ~SolveJob() = default;
  // 0 to 1; 1 once done. Safe from any thread.
  virtual double Progress() const = 0;
  virtual bool Done() const = 0;
  // Asks the search to stop; it ends after the battles already under way, keeping what it found.
  virtual void Cancel() = 0;
  // The outcome; meaningful once Done().
  virtual SolveResult Result() const = 0;
};

// Starts a search; none when it cannot start.
using SolveJobStarter = std::function<std::unique_ptr<SolveJob>(const SolveRequest&)>;

}  // namespace game
