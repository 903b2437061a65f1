/*
 * Changes one level in memory and keeps whole copies of it as undo and redo steps. Every edit goes
 * through Apply, which moves the revision and records the step; most edits of a column pass
 * through Paint first, which checks the column against the map and the stroke. Between BeginStroke
 * and EndStroke no step is pushed, and EndStroke makes one step of the gathered change from the
 * copy taken at the start. A new step clears the redo list.
 */
#include "tools/editor/LevelEditor.h"

#include <algorithm>
#include <cctype>

#include "game/map/LevelMap.h"
#include "tools/editor/EditorPar.h"

namespace game::editor {

// Runs `edit` on the level and records it. The edit must return false only when it left the level
// untouched, because the copy is then thrown away and nothing is recorded. Inside a stroke no copy
// is made, as strokeStart_ already holds the level to return to.
template <class Edit>
bool LevelEditor::Apply(Edit&& edit) {
  EditLevel before = inStroke_ ? EditLevel{} : level_;
  if (!edit(level_)) return false;
  ++revision_;
  if (inStroke_) {
    strokeChanged_ = true;
  } else {
    undo_.push_back(std::move(before));
    // The 501st step pushes out the oldest.
    if (undo_.size() > UNDO_DEPTH) undo_.erase(undo_.begin());
    redo_.clear();
  }
  return true;
}

template <class Edit>
bool LevelEditor::Paint(int column, Edit&& edit) {
  if (!OnMap(column)) return false;
  // The column is marked before the edit runs, so even an edit that changes nothing uses it up for
  // this stroke. A Raise dragged over columns 4, 5, 4 raises 4 once.
  if (inStroke_ && !strokeColumns_.insert(column).second) return false;
  return Apply(edit);
}

bool LevelEditor::Step(EditLevel& level, int column, int by) {
  int& h = level.columns[static_cast<size_t>(column)].height;
  // At the limit the clamped height equals the old one, and the edit counts as no change.
  const int next = std::clamp(h + by, -LEVEL_MAP_MAX_HEIGHT, LEVEL_MAP_MAX_HEIGHT);
  if (next == h) return false;
  h = next;
  return true;
}

// The column must be on the map, so callers test OnMap first. A kind the level does not list
// counts as walkable.
bool LevelEditor::Walkable(int column) const {
  const GroundKind* k = level_.Kind(level_.columns[static_cast<size_t>(column)].kind);
  return !k || !k->blocked;
}

bool LevelEditor::Raise(int column) {
  return Paint(column, [&](EditLevel& l) { return Step(l, column, +1); });
}

bool LevelEditor::Lower(int column) {
  return Paint(column, [&](EditLevel& l) { return Step(l, column, -1); });
}

bool LevelEditor::SetHeight(int column, int height) {
  return Paint(column, [&](EditLevel& l) {
    // The difference makes Step land on `height`, clamped: from 1 to 3 it steps by +2.
    return Step(l, column, height - l.columns[static_cast<size_t>(column)].height);
  });
}

bool LevelEditor::SetKind(int column, const std::string& kind) {
  if (!level_.Kind(kind)) return false;
  return Paint(column, [&](EditLevel& l) {
    std::string& k = l.columns[static_cast<size_t>(column)].kind;
    if (k == kind) return false;
    k = kind;
    return true;
  });
}

bool LevelEditor::SetDropable(int column, bool dropable) {
  if (!OnMap(column)) return false;
  const GroundKind* now = level_.Kind(level_.columns[static_cast<size_t>(column)].kind);
  if (!now || now->dropable == dropable) return false;
  GroundKind wanted = *now;
  wanted.dropable = dropable;
  auto same = std::find_if(level_.kinds.begin(), level_.kinds.end(), [&](const GroundKind& k) {
    return k.visual == wanted.visual && k.blocked == wanted.blocked && k.dropable == dropable;
  });
  if (same == level_.kinds.end()) {
    // The shipped levels' habit: a small letter where the player may place, a capital elsewhere.
    char first = wanted.visual.empty() || !std::isalpha(static_cast<unsigned char>(wanted.visual[0]))
                     ? 'k'
                     : wanted.visual[0];
    const std::string base(1, static_cast<char>(dropable ? std::tolower(static_cast<unsigned char>(first))
                                                         : std::toupper(static_cast<unsigned char>(first))));
    wanted.key = base;
    // A taken key gets a number: for the visual "grass" made dropable, g is tried, then g2, then
    // g3.
    for (int n = 2; level_.Kind(wanted.key); ++n) wanted.key = base + std::to_string(n);
  } else {
    wanted.key = same->key;
  }
  return Paint(column, [&](EditLevel& l) {
    // The kind is added inside the edit, so one undo removes it together with the column's change,
    // and a column refused by Paint leaves no unused kind behind.
    if (!l.Kind(wanted.key)) {
      l.kinds.push_back(wanted);
      std::sort(l.kinds.begin(), l.kinds.end(),
                [](const GroundKind& a, const GroundKind& b) { return a.key < b.key; });
    }
    l.columns[static_cast<size_t>(column)].kind = wanted.key;
    return true;
  });
}

bool LevelEditor::PlaceEnemy(int column, const std::string& unit) {
  if (!OnMap(column) || unit.empty() || !Walkable(column)) return false;
  return Paint(column, [&](EditLevel& l) {
    const int at = l.EnemyAt(column);
    if (at < 0) {
      l.enemies.push_back({unit, column});
      return true;
    }
    if (l.enemies[static_cast<size_t>(at)].unit == unit) return false;
    l.enemies[static_cast<size_t>(at)].unit = unit;
    return true;
  });
}

bool LevelEditor::MoveEnemy(int from, int to) {
  // An enemy at `to` refuses the move, which also covers `from` equal to `to`.
  if (!OnMap(to) || level_.EnemyAt(from) < 0 || level_.EnemyAt(to) >= 0 || !Walkable(to)) return false;
  return Apply([&](EditLevel& l) {
    l.enemies[static_cast<size_t>(l.EnemyAt(from))].column = to;
    return true;
  });
}

bool LevelEditor::RemoveEnemy(int column) {
  return Paint(column, [&](EditLevel& l) {
    const int at = l.EnemyAt(column);
    if (at < 0) return false;
    l.enemies.erase(l.enemies.begin() + at);
    return true;
  });
}

bool LevelEditor::SetBudget(int money) {
  return Apply([&](EditLevel& l) {
    const int next = std::max(0, money);
    if (l.entry.money == next) return false;
    l.entry.money = next;
    return true;
  });
}

bool LevelEditor::SetOnSale(const std::string& unit, bool onSale) {
  return Apply([&](EditLevel& l) {
    auto& units = l.entry.units;
    auto it = std::find(units.begin(), units.end(), unit);
    // Going on only when the state differs means a unit on sale is not added again, and `it` is
    // valid for the erase.
    if ((it != units.end()) == onSale || unit.empty()) return false;
    if (onSale)
      units.push_back(unit);
    else
      units.erase(it);
    return true;
  });
}

bool LevelEditor::SetPar(const std::optional<LevelPar>& par) {
  return Apply([&](EditLevel& l) {
    std::optional<LevelPar>& now = l.entry.par;
    if (now.has_value() == par.has_value() &&
        (!now || (now->army == par->army && now->health == par->health)))
      return false;
    now = par;
    return true;
  });
}

bool LevelEditor::Replace(const EditLevel& level) {
  return Apply([&](EditLevel& l) {
    if (l == level) return false;
    l = level;
    return true;
  });
}

bool LevelEditor::SetCamera(const CameraValues& wanted) {
  CameraValues c = wanted;
  // Clamped before the comparison: asking for a pitch of 95 when it is already 90, with the rest
  // equal, makes no undo step.
  c.pitch = std::clamp(c.pitch, 10.0f, 90.0f);
  c.size = std::max(0.0f, c.size);
  return Apply([&](EditLevel& l) {
    if (l.camera && l.camera->pitch == c.pitch && l.camera->yaw == c.yaw && l.camera->size == c.size &&
        l.camera->target.x == c.target.x && l.camera->target.y == c.target.y)
      return false;
    l.camera = c;
    return true;
  });
}

void LevelEditor::BeginStroke() {
  // A stroke still open is closed as its own step, or its starting copy would be overwritten.
  if (inStroke_) EndStroke();
  inStroke_ = true;
  strokeChanged_ = false;
  strokeStart_ = level_;
  strokeColumns_.clear();
}

void LevelEditor::EndStroke() {
  if (!inStroke_) return;
  inStroke_ = false;
  strokeColumns_.clear();
  if (!strokeChanged_ || strokeStart_ == level_) {
    // A stroke that came back to where it began leaves no step to undo.
    if (strokeChanged_) ++revision_;
    return;
  }
  undo_.push_back(std::move(strokeStart_));
  if (undo_.size() > UNDO_DEPTH) undo_.erase(undo_.begin());
  redo_.clear();
}

bool LevelEditor::Undo() {
  // Closes an open stroke first, so that its gathered edits are what gets undone.
  EndStroke();
  if (undo_.empty()) return false;
  redo_.push_back(std::move(level_));
  level_ = std::move(undo_.back());
  undo_.pop_back();
  ++revision_;
  return true;
}

bool LevelEditor::Redo() {
  // An open stroke that changed the level becomes a new step here, which clears redo_, so there is
  // then nothing to redo.
  EndStroke();
  if (redo_.empty()) return false;
  undo_.push_back(std::move(level_));
  level_ = std::move(redo_.back());
  redo_.pop_back();
  ++revision_;
  return true;
}

std::vector<LevelProblem> LevelEditor::Problems(const UnitTypes* units) const {
  std::vector<EnemyPlacement> enemies;
  for (const EditEnemy& e : level_.enemies) enemies.push_back({e.unit, e.column});
  std::vector<LevelProblem> out = CheckLevelLayout(ToLevelMap(level_), enemies, units);
  for (LevelProblem& p : CheckLevelEntry(level_.entry, units)) {
    p.member = "level.json: " + p.member;
    out.push_back(std::move(p));
  }
  for (LevelProblem& p : ParProblems(level_, units)) out.push_back(std::move(p));
  return out;
}

}  // namespace game::editor
