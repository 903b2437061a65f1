// Path search and distances over the columns' neighbour lists.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "game/map/HexagonMap.h"
#include "platform/host/Log.h"

namespace game {

namespace {
// A column waiting to be expanded. Every column is closed when first seen, so it is entered at
// most once and its path is the chain of columns it was reached from.
struct Open {
  double key;
  std::uint64_t order;  // the insertion count orders only keys the nudge cannot tell apart
  int column;
  double walked;  // summed in path order, as GetPathDistance would
  bool operator<(const Open& o) const { return key < o.key || (key == o.key && order < o.order); }
};
// Reused between searches: a search allocates only the path it returns.
struct Search {
  std::vector<host::Vec3> positions;
  std::vector<char> placed, closed, occupied;
  std::vector<int> cameFrom;
  std::vector<Open> open;  // ascending; entries before `head` are taken
};
}  // namespace

std::optional<std::vector<int>> HexagonMap::FindPath(int from, int to) const {
  const size_t count = columns.size();
  thread_local Search s;
  s.positions.resize(count);
  s.placed.assign(count, 0);
  s.closed.assign(count, 0);
  // The units standing on columns, read once instead of looked up at every step.
  s.occupied.assign(count, 0);
  for (const auto& [column, units] : blocks)
    if (units > 0 && column >= 0 && static_cast<size_t>(column) < count)
      s.occupied[static_cast<size_t>(column)] = 1;
  s.cameFrom.resize(count);
  s.open.clear();
  // World positions do not change during a search; each is read once.
  auto distance = [&](int a, int b) {
    for (int c : {a, b}) {
      if (!s.placed[static_cast<size_t>(c)]) {
        s.positions[static_cast<size_t>(c)] = columns[static_cast<size_t>(c)]->Object().Position();
        s.placed[static_cast<size_t>(c)] = 1;
      }
    }
    return static_cast<double>(
        host::Distance(s.positions[static_cast<size_t>(a)], s.positions[static_cast<size_t>(b)]));
  };

  // A column is closed the first time it is seen, accepted or not: it keeps the first partial
  // path that reached it, so the result is the first to arrive in key order, not always the
  // shortest. Smallest key first; equal keys are nudged up, so among equals the earlier entry
  // wins.
  s.closed[static_cast<size_t>(from)] = 1;
  std::uint64_t inserted = 0;
  size_t head = 0;
  s.open.push_back({0.0, inserted++, from, 0.0});
  auto taken = [&](double key) {
    auto it = std::lower_bound(s.open.begin() + static_cast<std::ptrdiff_t>(head), s.open.end(),
                               Open{key, 0, 0, 0});
    return it != s.open.end() && it->key == key;
  };
  constexpr double infinity = std::numeric_limits<double>::infinity();

  int expansions = 0;
  while (head < s.open.size()) {
    if (++expansions > MAX_EXPANSIONS) {
      host::Log::Info("aaaaaaa");
      return std::nullopt;
    }
    const Open best = s.open[head++];
    const int last = best.column;
    if (last == to) {
      std::vector<int> path;
      for (int c = last; c != from; c = s.cameFrom[static_cast<size_t>(c)]) path.push_back(c);
      std::reverse(path.begin(), path.end());
      return path;
    }

    for (int n : columns[static_cast<size_t>(last)]->neighbours) {
      if (s.closed[static_cast<size_t>(n)]) continue;
      s.closed[static_cast<size_t>(n)] = 1;
      if (columns[static_cast<size_t>(n)]->blocked) continue;
      // Units block the way, but the destination is usually the target's own column.
      if (n != to && s.occupied[static_cast<size_t>(n)]) continue;

      double walked = best.walked + distance(last, n);
      double key = walked + distance(n, to);
      if (std::isnan(key)) key = infinity;
      // Past about 1e10 the nudge is below the spacing of doubles: the next double up serves.
      while (std::isfinite(key) && taken(key)) {
        double nudged = key + 0.000001;
        key = nudged > key ? nudged : std::nextafter(key, infinity);
      }
      s.cameFrom[static_cast<size_t>(n)] = last;
      const Open entry{key, inserted++, n, walked};
      s.open.insert(std::upper_bound(s.open.begin() + static_cast<std::ptrdiff_t>(head), s.open.end(), entry),
                    entry);
    }
  }
  return std::nullopt;
}

int HexagonMap::GetColumnDistance(int from, int to) const {
  host::Vec3 offset = columns[static_cast<size_t>(from)]->Object().Position() -
                      columns[static_cast<size_t>(to)]->Object().Position();
  // Exact across the largest level map too (30 rings), where the position search alone reads
  // 20 rings and more as 0.
  int index = std::abs(TileIndexByPosition(offset, true));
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
