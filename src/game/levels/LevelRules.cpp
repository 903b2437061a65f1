/*
 * Collects the problems of a level instead of stopping at the first one. CheckLevelLayout settles
 * which enemies really hold a column, then gathers the free columns where the player may place
 * units, and last asks Walkable whether the enemies can get to one of them. CheckLevelEntry works
 * apart from the map, on the types on sale and the budget. Without unit types both skip the checks
 * that need them and still run the others.
 */
#include "game/levels/LevelRules.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "game/map/MapCells.h"

namespace game {
namespace {

// Columns any unit could walk to from `starts`, whoever stands where: units move during a
// battle, only blocked columns and steps of two heights or more stop them for good.
std::vector<bool> Walkable(const LevelMap& map, const std::vector<int>& starts) {
  const int n = static_cast<int>(map.columns.size());
  std::vector<bool> seen(map.columns.size(), false);
  std::deque<int> open;
  // All starts are queued together, so the result is the union of what each one reaches. They must
  // be valid column indexes; a repeated one is queued once.
  for (int s : starts)
    if (!seen[static_cast<size_t>(s)]) seen[static_cast<size_t>(s)] = true, open.push_back(s);
  while (!open.empty()) {
    const int c = open.front();
    open.pop_front();
    for (int next : AdjacentColumns(c, n)) {
      const LevelMapColumn& to = map.columns[static_cast<size_t>(next)];
      // A step from height 1 to 2 can be walked, from 1 to 3 it cannot. Columns are marked when
      // queued, not when taken out, so none is queued twice.
      if (seen[static_cast<size_t>(next)] || to.blocked ||
          std::abs(to.height - map.columns[static_cast<size_t>(c)].height) > 1)
        continue;
      seen[static_cast<size_t>(next)] = true;
      open.push_back(next);
    }
  }
  return seen;
}

}  // namespace

std::vector<LevelProblem> CheckLevelLayout(const LevelMap& map, const std::vector<EnemyPlacement>& enemies,
                                           const UnitTypes* units) {
  std::vector<LevelProblem> out;
  const int columns = static_cast<int>(map.columns.size());
  std::vector<int> holder(map.columns.size(), -1);  // the enemy on each column
  std::vector<int> standing;                        // columns of the enemies that stand somewhere
  for (size_t i = 0; i < enemies.size(); ++i) {
    const EnemyPlacement& e = enemies[i];
    const bool onMap = e.column >= 0 && e.column < columns;
    // An unknown type does not end the entry: the enemy still takes its column, so one enemy can
    // raise two problems.
    if (units && !units->count(e.unit))
      out.push_back({fmt::format("enemies[{}].unit", i), fmt::format("unknown unit type \"{}\"", e.unit),
                     onMap ? std::vector<int>{e.column} : std::vector<int>{}});
    const std::string at = fmt::format("enemies[{}].column", i);
    if (!onMap) {
      out.push_back(
          {at, fmt::format("column {} is not on the map (columns 0 to {})", e.column, columns - 1), {}});
      continue;
    }
    auto c = static_cast<size_t>(e.column);
    if (map.columns[c].blocked) {
      out.push_back({at, fmt::format("column {} is blocked", e.column), {e.column}});
    } else if (holder[c] >= 0) {
      // The first enemy keeps the column: with enemies 0, 2 and 5 on it, both later ones are
      // reported against enemies[0].
      out.push_back(
          {at, fmt::format("column {} already holds enemies[{}]", e.column, holder[c]), {e.column}});
    } else {
      holder[c] = static_cast<int>(i);
      standing.push_back(e.column);
    }
  }
  if (enemies.empty()) out.push_back({"enemies", "no enemy: the battle is won before it starts", {}});

  std::vector<int> free;
  for (size_t c = 0; c < map.columns.size(); ++c)
    if (map.columns[c].dropable && !map.columns[c].blocked && holder[c] < 0)
      free.push_back(static_cast<int>(c));
  if (free.empty()) {
    out.push_back({"map", "no free droppable column: the player cannot place a unit", {}});
  } else if (!standing.empty()) {
    // Needs at least one standing enemy: with no starts Walkable reaches nothing, and a wall would
    // be reported that may not exist.
    std::vector<bool> reach = Walkable(map, standing);
    if (std::none_of(free.begin(), free.end(), [&](int c) { return reach[static_cast<size_t>(c)]; }))
      out.push_back(
          {"map", "the player's side is walled off: no enemy can walk to a free droppable column", free});
  }
  return out;
}

std::vector<LevelProblem> CheckLevelEntry(const LevelConfig& level, const UnitTypes* units) {
  std::vector<LevelProblem> out;
  // Stays -1 until a known type with a cost above 0 is met, and then the budget is not judged.
  // With types costing 30 and 50, a budget of 29 is reported and 30 passes.
  int cheapest = -1;
  for (size_t j = 0; j < level.units.size(); ++j) {
    if (!units) break;  // the unit types' own problem says enough
    auto it = units->find(level.units[j]);
    if (it == units->end())
      out.push_back(
          {fmt::format("units[{}]", j), fmt::format("unknown unit type \"{}\"", level.units[j]), {}});
    else if (std::count(level.units.begin(), level.units.begin() + static_cast<long>(j), level.units[j]))
      out.push_back(
          {fmt::format("units[{}]", j), fmt::format("\"{}\" is on sale twice", level.units[j]), {}});
    else if (it->second.cost > 0 && (cheapest < 0 || it->second.cost < cheapest))
      cheapest = it->second.cost;
  }
  if (level.units.empty())
    out.push_back({"units", "nothing on sale: the player cannot field an army", {}});
  else if (cheapest >= 0 && level.money < cheapest)
    out.push_back({"money",
                   fmt::format("the budget {} buys nothing (the cheapest type on sale costs {})", level.money,
                               cheapest),
                   {}});
  return out;
}

}  // namespace game
