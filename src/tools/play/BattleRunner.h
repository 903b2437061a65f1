// Plays one battle of a level headless: places an army, presses Start, runs to the end.
// Shared by `skirmish simulate` and `skirmish balance`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host/HeadlessDriver.h"

namespace tools {

struct ArmyEntry {
  std::string type;
  int column = 0;
  bool operator==(const ArmyEntry&) const = default;
};

// "Archer@12,Knight@15" → entries; on a bad text, none and `error` says why.
std::vector<ArmyEntry> ParseArmy(const std::string& text, std::string& error);
std::string ArmyText(const std::vector<ArmyEntry>& army);

struct BattleOutcome {
  std::string error;  // bad input: nothing was played
  bool ended = false;
  bool won = false;
  bool stalemate = false;
  int turns = 0;
  double seconds = 0;
  int budget = 0;
  int cost = 0;
  // The player's survivors' hp over the army's hp at Start, 0..1 (0 for no army).
  double health = 0;
  std::vector<std::string> course;
};

// What a level offers: its budget, the types on sale with their costs, the free columns
// (droppable ones first).
struct LevelOffer {
  std::string error;
  int budget = 0;
  std::vector<std::pair<std::string, int>> types;
  std::vector<int> dropable;
  std::vector<int> otherFree;
};

// An army a player could field: types bought at random until the budget buys nothing more,
// placed on free droppable columns at random: the part of the field the level tints for the
// player (a tap may place on any free column, as a `--army` may).
std::vector<ArmyEntry> RandomArmy(const LevelOffer& offer, unsigned seed);

// The offer of the level loaded now, read off its controller.
LevelOffer CurrentOffer();
// Checks the whole army against the loaded level (types on sale, free columns, budget) and
// places it; an error text, or "" when placed. `cost` receives the army's cost.
std::string PlaceArmy(const std::vector<ArmyEntry>& army, int level, int* cost = nullptr);

// Every level load starts from a freshly booted runtime, so a battle never depends on what was
// played before it in the process: game time, frame phase and unit ids at Start are the same in
// `simulate`, in a replay and in a worker of `solve` that has played a thousand battles.
class BattleRunner {
 public:
  // With `withInterface`, levels come with the interface (a picture of the game as played);
  // without, battles run bare, as the tools want them.
  explicit BattleRunner(float frameRate = 60, bool withInterface = false);
  ~BattleRunner();

  // Why nothing can be played (the data did not read or does not check out, or the interface
  // asked for does not build); "" when all is well.
  const std::string& StartError() const { return startError_; }
  int LevelCount() const;
  LevelOffer Offer(int level);
  // `budget` 0 or more stands in for the level's budget (what-if runs of `solve --budget`).
  BattleOutcome Play(int level, const std::vector<ArmyEntry>& army, double maxSeconds, bool recordCourse,
                     int budget = -1);
  // A sandbox battle: both armies placed freely (any type, no budget), `enemies` in place of the
  // level's, as `skirmish sandbox` places them.
  BattleOutcome PlaySandbox(int level, const std::vector<ArmyEntry>& army,
                            const std::vector<ArmyEntry>& enemies, double maxSeconds, bool recordCourse);
  // Loads the level and places the army, without starting; an error text or "".
  std::string Prepare(int level, const std::vector<ArmyEntry>& army);

  // Frames in which nothing but waiting happens only advance time (on by default); the course,
  // result and game time are those of stepping every frame.
  void SetSkipWaitingFrames(bool skip) {
    skipWaiting_ = skip;
    runtime_->SetSkipWaitingFrames(skip);
  }

  // The runtime of the level loaded last; a later load replaces it.
  host::Runtime& GetRuntime() { return *runtime_; }
  host::HeadlessDriver& Driver() { return *driver_; }

 private:
  void Boot();
  bool LoadLevel(int level, std::string& error);
  // Starts the battle placed and runs it to its end into `out`.
  void Run(BattleOutcome& out, double maxSeconds, bool recordCourse);

  float frameRate_;
  bool withInterface_;
  std::unique_ptr<host::Runtime> runtime_;
  std::unique_ptr<host::HeadlessDriver> driver_;
  bool skipWaiting_ = true;
  bool used_ = false;  // a level has been loaded into this runtime
  std::string startError_;
  std::string interfaceError_;
};

}  // namespace tools
