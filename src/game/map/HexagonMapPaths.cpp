// Path search and distances over the columns' neighbour lists.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "game/map/HexagonMap.h"
#include "platform/host/Log.h"

namespace game {

std::optional<std::vector<int>> HexagonMap::FindPath(int from, int to) const {
  const size_t count = columns.size();
  // World positions do not change during a search; each is read once.
  std::vector<host::Vec3> positions(count);
  std::vector<bool> placed(count, false);
  auto distance = [&](int a, int b) {
    for (int c : {a, b}) {
      if (!placed[static_cast<size_t>(c)]) {
        positions[static_cast<size_t>(c)] = columns[static_cast<size_t>(c)]->Object().Position();
        placed[static_cast<size_t>(c)] = true;
      }
    }
    return static_cast<double>(
        host::Distance(positions[static_cast<size_t>(a)], positions[static_cast<size_t>(b)]));
  };

  // A column is closed the first time it is seen, accepted or not: it keeps the first partial
  // path that reached it, so the result is the first to arrive in key order, not always the
  // shortest.
  std::vector<bool> closed(count, false);
  closed[static_cast<size_t>(from)] = true;
  // Smallest key first; equal keys are nudged up, so among equals the earlier entry wins. Each
  // entry carries its walked distance, summed in path order as GetPathDistance would.
  struct Partial {
    double walked;
    std::vector<int> path;
  };
  // The insertion count orders only keys the nudge cannot tell apart (infinite ones).
  struct Key {
    double value;
    std::uint64_t order;
    bool operator<(const Key& o) const { return value < o.value || (value == o.value && order < o.order); }
  };
  std::map<Key, Partial> open;
  std::uint64_t inserted = 0;
  open.emplace(Key{0.0, inserted++}, Partial{0.0, {from}});
  auto taken = [&](double value) {
    auto it = open.lower_bound(Key{value, 0});
    return it != open.end() && it->first.value == value;
  };
  constexpr double infinity = std::numeric_limits<double>::infinity();

  int expansions = 0;
  while (!open.empty()) {
    if (++expansions > MAX_EXPANSIONS) {
      host::Log::Info("aaaaaaa");
      return std::nullopt;
    }
    auto best = open.begin();
    Partial partial = std::move(best->second);
    open.erase(best);
    std::vector<int>& path = partial.path;
    int last = path.back();
    if (last == to) {
      path.erase(path.begin());
      return std::move(path);
    }

    for (int n : columns[static_cast<size_t>(last)]->neighbours) {
      if (closed[static_cast<size_t>(n)]) continue;
      closed[static_cast<size_t>(n)] = true;
      if (columns[static_cast<size_t>(n)]->blocked) continue;
      // Units block the way, but the destination is usually the target's own column.
      if (n != to && IsColumnBlocked(n)) continue;
      if (std::find(path.begin(), path.end(), n) != path.end()) continue;

      double walked = partial.walked + distance(last, n);
      double key = walked + distance(n, to);
      if (std::isnan(key)) key = infinity;
      // Past about 1e10 the nudge is below the spacing of doubles: the next double up serves.
      while (std::isfinite(key) && taken(key)) {
        double nudged = key + 0.000001;
        key = nudged > key ? nudged : std::nextafter(key, infinity);
      }
      Partial longer{walked, {}};
      longer.path.reserve(path.size() + 1);
      longer.path.assign(path.begin(), path.end());
      longer.path.push_back(n);
      open.emplace(Key{key, inserted++}, std::move(longer));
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
