// The editing model: one level and the edits a designer makes to it, each undoable and
// redoable. Headless; the editor screen turns taps into these calls and redraws from Level().
//
// An edit outside a stroke is one undo step. A stroke (one drag of a tool over the columns, one
// drag of the camera) gathers its edits into a single step, and paints each column at most once,
// so a drag that wanders back over a column does not raise it again.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/levels/LevelRules.h"
#include "tools/editor/EditLevel.h"

namespace game::editor {

class LevelEditor {
 public:
  // Undo steps kept; older ones are dropped.
  static constexpr size_t UNDO_DEPTH = 500;

  explicit LevelEditor(EditLevel level) : level_(std::move(level)) {}

  const EditLevel& Level() const { return level_; }

  // Each edit answers whether the level changed; a refused or empty edit makes no undo step.
  bool Raise(int column);
  bool Lower(int column);
  bool SetHeight(int column, int height);
  bool SetKind(int column, const std::string& kind);  // a key of the level's kinds
  // Gives the column a kind that looks the same with the flag wanted, adding one if none does.
  bool SetDropable(int column, bool dropable);
  // An enemy of `unit` on a free column that is not blocked, or the enemy there changed to `unit`.
  bool PlaceEnemy(int column, const std::string& unit);
  bool MoveEnemy(int from, int to);  // to a free column that is not blocked
  bool RemoveEnemy(int column);
  bool SetBudget(int money);
  bool SetOnSale(const std::string& unit, bool onSale);  // on sale last in the icon row
  // The level's par (none: the level has no par), an undo step as any edit.
  bool SetPar(const std::optional<LevelPar>& par);
  // The pitch is kept between 10 and 90 degrees and the size at 0 (fit the map) or more.
  bool SetCamera(const CameraValues& camera);
  // The whole level at once (edits kept from an earlier session), one undo step back to this.
  bool Replace(const EditLevel& level);

  void BeginStroke();
  void EndStroke();
  bool InStroke() const { return inStroke_; }

  bool Undo();
  bool Redo();
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }

  // Changes with every change of the level (edits, undo, redo): views redraw when it moves.
  int Revision() const { return revision_; }
  bool Dirty() const { return revision_ != savedRevision_; }
  void MarkSaved() { savedRevision_ = revision_; }

  // What `check` would report for this level, each with the columns to point at. The members
  // of the level's entry are written "level.json: money".
  std::vector<LevelProblem> Problems(const UnitTypes* units) const;

 private:
  template <class Edit>
  bool Paint(int column, Edit&& edit);
  template <class Edit>
  bool Apply(Edit&& edit);
  bool OnMap(int column) const { return column >= 0 && column < static_cast<int>(level_.columns.size()); }
  static bool Step(EditLevel& level, int column, int by);
  bool Walkable(int column) const;

  EditLevel level_;
  std::vector<EditLevel> undo_, redo_;
  bool inStroke_ = false;
  bool strokeChanged_ = false;
  EditLevel strokeStart_;
  std::set<int> strokeColumns_;
  int revision_ = 0, savedRevision_ = 0;
};

}  // namespace game::editor
