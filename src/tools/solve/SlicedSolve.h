// The search of a background Solve played in slices, for a host that cannot wait on it: the
// page's Web Worker runs one slice per message and answers between them, so a Cancel (the next
// message) is read without threads. The rounds and the rules for stopping are those of
// `SolveLevel` on one worker, so under the same battle cap the answer is the desktop's.
#pragma once

#include <memory>
#include <string>

#include "tools/play/BattlePool.h"
#include "tools/play/BattleRunner.h"
#include "tools/solve/LevelSearch.h"
#include "tools/solve/SolveJob.h"

namespace tools {

class SlicedSolve {
 public:
  // Boots a battle runner on the resources in use with the request's texts in place of their
  // files (the unsaved edits) and readies the search; the clock of `request.seconds` starts now.
  explicit SlicedSolve(const game::SolveRequest& request);
  ~SlicedSolve();
  SlicedSolve(const SlicedSolve&) = delete;
  SlicedSolve& operator=(const SlicedSolve&) = delete;

  // Plays battles for about `seconds` of wall time (at least one, unless the search is over).
  // Returns the message for the other side: a progress line, or the answer once done.
  std::string Step(double seconds);
  // The search stops before the next battle and answers with what it found.
  void Cancel() { cancelled_ = true; }
  bool Done() const { return done_; }
  double Share() const { return share_; }

 private:
  bool KeepGoing(size_t finished);
  std::string Answer();

  game::SolveRequest request_;
  double start_ = 0;
  double deadline_ = 0;
  double span_ = 1;
  std::unique_ptr<BattleRunner> runner_;
  std::unique_ptr<BattlePool> pool_;
  std::unique_ptr<LevelSearch> search_;
  std::string error_;                 // the search cannot run at all
  std::vector<BattleJob> round_;      // the round under way
  std::vector<BattleResult> played_;  // ... its battles finished
  bool cancelled_ = false;
  bool done_ = false;
  std::string answer_;
  double share_ = 0;
};

}  // namespace tools
