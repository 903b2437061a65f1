// Path search and distances over the columns' neighbour lists.
#include <algorithm>
#include <cstdlib>

#include "game/map/HexagonMap.h"
#include "platform/host/Log.h"

namespace game {

std::optional<std::vector<int>> HexagonMap::FindPath(int from, int to) const {
  // A column is closed the first time it is seen, accepted or not: it keeps the first partial
  // path that reached it, so the result is the first to arrive in key order, not always the
  // shortest.
  std::vector<bool> closed(columns.size(), false);
  closed[static_cast<size_t>(from)] = true;
  // Smallest key first; equal keys are nudged up, so among equals the earlier entry wins.
  std::map<double, std::vector<int>> open;
  open.emplace(0.0, std::vector<int>{from});

  int expansions = 0;
  while (!open.empty()) {
    if (++expansions > MAX_EXPANSIONS) {
      host::Log::Info("aaaaaaa");
      return std::nullopt;
    }
    auto best = open.begin();
    std::vector<int> path = std::move(best->second);
    open.erase(best);
    int last = path.back();
    if (last == to) {
      path.erase(path.begin());
      return path;
    }

    double walked = GetPathDistance(path);
    for (int n : columns[static_cast<size_t>(last)]->neighbours) {
      if (closed[static_cast<size_t>(n)]) continue;
      closed[static_cast<size_t>(n)] = true;
      if (columns[static_cast<size_t>(n)]->blocked) continue;
      // Units block the way, but the destination is usually the target's own column.
      if (n != to && IsColumnBlocked(n)) continue;
      if (std::find(path.begin(), path.end(), n) != path.end()) continue;

      double key = walked + GetDistance(last, n) + GetDistance(n, to);
      while (open.contains(key)) key += 0.000001;
      std::vector<int> longer;
      longer.reserve(path.size() + 1);
      longer.assign(path.begin(), path.end());
      longer.push_back(n);
      open.emplace(key, std::move(longer));
    }
  }
  return std::nullopt;
}

int HexagonMap::GetColumnDistance(int from, int to) const {
  host::Vec3 offset = columns[static_cast<size_t>(from)]->Object().Position() -
                      columns[static_cast<size_t>(to)]->Object().Position();
  int index = std::abs(GetTileIndexByPosition(offset));
  return GetTileByIndex(index).range;
}

double HexagonMap::GetDistance(int from, int to) const {
  return host::Distance(columns[static_cast<size_t>(from)]->Object().Position(),
                        columns[static_cast<size_t>(to)]->Object().Position());
}

double HexagonMap::GetPathDistance(const std::vector<int>& path) const {
  double total = 0;
  for (size_t i = 1; i < path.size(); ++i) total += GetDistance(path[i - 1], path[i]);
  return total;
}

}  // namespace game
