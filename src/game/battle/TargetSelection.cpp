// The units' questions to the controller: whom to attack, who stands around, where to withdraw.
#include <algorithm>
#include <deque>
#include <limits>

#include "game/battle/GameManager.h"
#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "platform/host/Log.h"

namespace game {

void GameManager::FindTargetForUnit(Unit& unit, int range) {
  Unit* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  // A path search answers and does nothing else while it cannot run out of expansions (it
  // expands each column once at most). Then it is asked last, and only for a candidate that
  // would be chosen: a crowd's turn would otherwise search a path to every enemy.
  const bool searchLast = map->columns.size() < static_cast<size_t>(HexagonMap::MAX_EXPANSIONS);
  // A search reaches the unit's column only from a column that has it among its neighbours:
  // the enemy's own, or a free one. A unit hemmed in so is out of every enemy's reach.
  bool hemmed = true;
  std::vector<int> entrances;
  if (searchLast && !unit.IsRanger()) {
    for (size_t x = 0; x < map->columns.size(); ++x) {
      const HexColumn* column = map->columns[x].Get();
      if (static_cast<int>(x) == unit.column || !column ||
          std::find(column->neighbours.begin(), column->neighbours.end(), unit.column) ==
              column->neighbours.end())
        continue;
      entrances.push_back(static_cast<int>(x));
      auto standing = map->blocks.find(static_cast<int>(x));
      if (!column->blocked && (standing == map->blocks.end() || standing->second <= 0)) hemmed = false;
    }
  }
  auto reachable = [&](const Unit& c) {
    if (unit.IsRanger()) return true;
    if (searchLast && hemmed && c.column != unit.column &&
        std::find(entrances.begin(), entrances.end(), c.column) == entrances.end())
      return false;
    return map->FindPath(c.column, unit.column).has_value();
  };
  auto it = teams.find(OpposingTeam(unit.team));
  if (it != teams.end()) {
    for (const host::Ref<Unit>& ref : it->second.units) {
      Unit* c = ref.Get();
      if (!c || c->died) continue;
      if (!searchLast && !reachable(*c)) continue;
      float d = host::Distance(c->Object().Position(), unit.Object().Position());
      if (map->GetColumnDistance(c->column, unit.column) > range) continue;
      float score = d;
      if (unit.HasSkill(SkillType::Cavalry)) {
        if (c->HasSkill(SkillType::AOE)) score -= 10000;
        if (c->IsRanger()) score -= 9000;
        score += static_cast<float>(c->hp);
      }
      score += static_cast<float>(c->hp) / 1000;
      if (score < bestScore && (!searchLast || reachable(*c))) {
        best = c;
        bestScore = score;
      }
    }
  }
  unit.target = host::Ref<Unit>(best);
  unit.Wake();  // a new target to face
}

// With no living enemy the total is 0, and GetSafestPosition then keeps the unit's own column.
int GameManager::GetToalEnemyDistance(TeamEnum team, int pos) {
  int total = 0;
  auto it = teams.find(OpposingTeam(team));
  if (it == teams.end()) return 0;
  for (const host::Ref<Unit>& ref : it->second.units) {
    Unit* u = ref.Get();
    if (!u || u->died) continue;
    total += map->GetColumnDistance(u->column, pos);
  }
  return total;
}

bool GameManager::HasEnemyAround(const Unit& unit, int range) {
  auto it = teams.find(OpposingTeam(unit.team));
  if (it == teams.end()) return false;
  for (const host::Ref<Unit>& ref : it->second.units) {
    Unit* u = ref.Get();
    if (!u || u->died) continue;
    if (map->GetColumnDistance(unit.column, u->column) <= range) return true;
  }
  return false;
}

std::vector<Unit*> GameManager::GetAllUnitsAround(const Unit& unit, int range) {
  std::vector<Unit*> out;
  for (TeamEnum id : teamOrder_)
    for (const host::Ref<Unit>& ref : teams[id].units) {
      Unit* u = ref.Get();
      if (!u || u->died || u == &unit) continue;
      if (map->GetColumnDistance(unit.column, u->column) <= range) out.push_back(u);
    }
  return out;
}

// Searches breadth first through unblocked columns for the largest total distance to living
// enemies; on a tie the first one found stays.
int GameManager::GetSafestPosition(const Unit& unit) {
  int result = unit.column;
  int best = 0;
  std::vector<int> visited;
  std::deque<int> queue{unit.column};
  int steps = 0;
  while (!queue.empty()) {
    if (++steps >= 1000) {
      host::Log::Info("aaaaaaaaaaaaaaa");
      break;
    }
    int c = queue.front();
    queue.pop_front();
    for (int n : map->GetColumAt(c)->neighbours) {
      if (std::find(visited.begin(), visited.end(), n) != visited.end() || map->IsColumnBlocked(n)) continue;
      int s = GetToalEnemyDistance(unit.team, n);
      if (best < s) {
        result = n;
        best = s;
      }
      // With speed 3, a column at distance 2 is expanded; one at distance 3 is scored but leads no
      // further.
      if (map->GetColumnDistance(n, unit.column) < unit.speed) queue.push_back(n);
      visited.push_back(n);
    }
  }
  return result;
}

}  // namespace game
