// A level not saved yet, played as if it were: the texts a save of it as a new level would
// write stand in for the files (host::Assets::SetTexts), and the battles of `solve` run on it.
#pragma once

#include <memory>
#include <string>

#include "tools/editor/EditLevel.h"
#include "tools/solve/Solve.h"

namespace tools {
class BattleRunner;
}

namespace tools::generate {

struct Rating {
  std::string error;
  int wins = 0;
  int tries = 0;
  double Share() const { return tries > 0 ? static_cast<double>(wins) / tries : 0; }
};

class LevelRating {
 public:
  // `jobs` worker processes play each level's battles; 1 plays them here.
  explicit LevelRating(int jobs);
  ~LevelRating();
  LevelRating(const LevelRating&) = delete;
  LevelRating& operator=(const LevelRating&) = delete;

  // The random-army win share of `level` as `solve --all` measures it: the same armies, drawn
  // by `balance`'s seeds for the level's number, all of them played.
  Rating Rate(const game::editor::EditLevel& level, int tries = 24);
  // `solve --objective health` on `level` under a cap of `battles`: its best win is the par.
  SolveReport Search(const game::editor::EditLevel& level, long battles);
  long Battles() const { return battles_; }

 private:
  // Puts `level` in place as the build's next level; its number, or 0 with `error` set.
  int Install(const game::editor::EditLevel& level, std::string& error);

  int jobs_;
  std::unique_ptr<BattleRunner> runner_;
  long battles_ = 0;
};

}  // namespace tools::generate
