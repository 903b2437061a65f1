/*
 * Reads a par's army text into type and column pairs, on which both the summary by type and the
 * check against the level build. Separately, a record pairs each par known to hold with a stripped
 * copy of its level. Staleness is a search of that record for the current pair, so edits and undo
 * need not report to it.
 */
#include "tools/editor/EditorPar.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

namespace game::editor {

std::vector<std::pair<std::string, int>> ParEntries(const std::string& army) {
  std::vector<std::pair<std::string, int>> out;
  std::stringstream in(army);
  for (std::string item; std::getline(in, item, ',');) {
    const size_t at = item.find('@');
    if (at == std::string::npos || at == 0) continue;
    try {
      size_t used = 0;
      const int column = std::stoi(item.substr(at + 1), &used);
      // The number must run to the end of the entry: in "Archer@12x" stoi stops after 2 of the 3
      // characters, so the entry is dropped. A minus sign does read, so callers check the range.
      if (used == item.size() - at - 1) out.push_back({item.substr(0, at), column});
    } catch (const std::exception&) {
    }
  }
  return out;
}

namespace {

bool SamePar(const LevelPar& a, const LevelPar& b) {
  return a.army == b.army && a.health == b.health;
}

}  // namespace

std::string ParFigure(double health) {
  return fmt::format("{:.1f}%", health * 100);
}

std::string ParArmyByType(const std::string& army) {
  std::vector<std::pair<std::string, int>> counts;
  for (const auto& entry : ParEntries(army)) {
    const std::string& type = entry.first;
    auto it = std::find_if(counts.begin(), counts.end(), [&](auto& c) { return c.first == type; });
    if (it == counts.end())
      counts.push_back({type, 1});
    else
      ++it->second;
  }
  std::string out;
  for (const auto& [type, n] : counts) out += fmt::format("{}{} {}", out.empty() ? "" : ", ", n, type);
  return out;
}

// Scales up, rounds and scales back: with 3 digits, 0.71686 becomes 716.86, then 717, then 0.717.
LevelPar RoundedPar(std::string army, double health) {
  const double scale = std::pow(10.0, LevelPar::DIGITS);
  return LevelPar{std::move(army), std::round(health * scale) / scale};
}

std::vector<LevelProblem> ParProblems(const EditLevel& level, const UnitTypes* units) {
  std::vector<LevelProblem> out;
  if (!level.entry.par) return out;
  const std::string member = "level.json: par.army";
  const std::string& army = level.entry.par->army;
  const auto entries = ParEntries(army);
  // Commas plus one is the number of entries written, so a dropped one shows as a difference:
  // "Archer@3,,Archer@4" has 3 written and 2 read.
  if (entries.empty() || std::count(army.begin(), army.end(), ',') + 1 != static_cast<long>(entries.size()))
    out.push_back({member, fmt::format("\"{}\" does not read: write TYPE@COLUMN,...", army), {}});
  const auto& sold = level.entry.units;
  const int columns = static_cast<int>(level.columns.size());
  std::vector<int> seen;
  int cost = 0;
  for (const auto& [type, column] : entries) {
    // A type not on sale adds nothing to the cost, nor does one the unit types lack.
    if (std::find(sold.begin(), sold.end(), type) == sold.end())
      out.push_back({member, fmt::format("{} is not on sale in this level", type), {}});
    else if (units && units->count(type))
      cost += units->at(type).cost;
    // Has to come before the lookups below, which index the columns with this number.
    if (column < 0 || column >= columns) {
      out.push_back({member, fmt::format("column {} is not on the map ({} columns)", column, columns), {}});
      continue;
    }
    const GroundKind* kind = level.Kind(level.columns[static_cast<size_t>(column)].kind);
    if (!kind || !kind->dropable || kind->blocked || level.EnemyAt(column) >= 0)
      out.push_back(
          {member, fmt::format("column {} is not a free column of the player's", column), {column}});
    if (std::find(seen.begin(), seen.end(), column) != seen.end())
      out.push_back({member, fmt::format("two units on column {}", column), {column}});
    seen.push_back(column);
  }
  if (units && cost > level.entry.money)
    out.push_back(
        {member, fmt::format("the par army costs {}, over the budget of {}", cost, level.entry.money), {}});
  return out;
}

EditLevel ParBasis(const EditLevel& level) {
  EditLevel basis = level;
  basis.camera.reset();
  basis.cameraTouch = Json::Value();
  basis.entry.par.reset();
  basis.header.clear();
  basis.kindsComment.clear();
  return basis;
}

// Adds a pair and keeps the earlier ones, so undoing to a previous par and level finds their pair
// again.
void ParRecord::Holds(const EditLevel& level) {
  if (!level.entry.par) return;
  known_.push_back({*level.entry.par, ParBasis(level)});
}

bool ParRecord::Stale(const EditLevel& level) const {
  if (!level.entry.par) return false;
  const EditLevel basis = ParBasis(level);
  // On an empty record none_of is true, so a par counts as stale until Holds has recorded it.
  return std::none_of(known_.begin(), known_.end(),
                      [&](const Known& k) { return SamePar(k.par, *level.entry.par) && k.basis == basis; });
}

}  // namespace game::editor
