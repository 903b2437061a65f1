// The level's par as the editor shows it (the figure, the army by type, its columns) and whether
// it still holds for the level as edited.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/config/LevelConfig.h"
#include "game/levels/LevelRules.h"
#include "tools/editor/EditLevel.h"

namespace game::editor {

// "71.7%": the share of health kept, as `solve --objective health` prints it.
std::string ParFigure(double health);
// "3 Swordsman, 1 Archer": the par army by type, in the order the types first appear.
std::string ParArmyByType(const std::string& army);
// The par army's entries as type and column; an entry that does not read is left out.
std::vector<std::pair<std::string, int>> ParEntries(const std::string& army);
// The par as the level list keeps it: the share rounded to LevelPar::DIGITS decimals, so the
// level in memory is the level as saved and read back.
LevelPar RoundedPar(std::string army, double health);

// Why the level's par is not an army a player could field on the level as it stands (a type
// not on sale, a column off the map or not the player's, two on one column, over the budget),
// each with the columns it is about; members as the editor writes them ("level.json: par.army").
// `units` may be nullptr when the unit types did not read.
std::vector<LevelProblem> ParProblems(const EditLevel& level, const UnitTypes* units);

// What a par depends on: the level less its camera, its comments and the par itself.
EditLevel ParBasis(const EditLevel& level);

// The pars known to hold, each with the level it was found for: the par a level was loaded with
// (`check` replays it), and each one the editor's search found. Undo and redo move the par and
// the level together, so a par holds exactly when it and the level as it stands are a known
// pair; any other edit of the map, the enemies, the budget or the wares makes it stale.
class ParRecord {
 public:
  void Holds(const EditLevel& level);  // the level's own par, for the level as it is
  void Clear() { known_.clear(); }
  // The level has a par and it is not known to hold for it.
  bool Stale(const EditLevel& level) const;

 private:
  struct Known {
    LevelPar par;
    EditLevel basis;
  };
  std::vector<Known> known_;
};

}  // namespace game::editor
