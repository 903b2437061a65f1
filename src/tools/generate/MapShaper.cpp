#include "tools/generate/MapShaper.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

#include "game/map/LevelMap.h"
#include "game/map/MapCells.h"

namespace tools::generate {
namespace {

constexpr double ROW_DEPTH = 0.8660254;  // z between rows of unit tiles

struct Cell {
  double x = 0, z = 0;  // the centre on a map of unit tiles
  int r = 0;            // the row: -rings is the player's edge
  double ground = 0;    // the height field before it is rounded
  int height = 0;
  bool water = false, ford = false;
};

const char* Count(int n) {
  static const char* words[] = {"no", "one", "two", "three", "four", "five"};
  return n >= 0 && n < 6 ? words[n] : "many";
}

// A river across the map between the two sides: a chain of neighbouring cells from the left
// edge to the right one (on hexagons such a chain parts the field), winding, with fords where
// units cross.
int DrawRiver(GenRandom& rng, std::vector<Cell>& cells, int rings) {
  const double depth = rings * ROW_DEPTH;
  const double z0 = rng.Range(-0.1, 0.25) * depth;
  const double swing = rng.Range(0.3, 0.9), wave = rng.Range(0.5, 1.1), phase = rng.Range(0, 6.283);
  auto centre = [&](double x) {
    return std::clamp(z0 + swing * std::sin(wave * x + phase), -(rings - 2.5) * ROW_DEPTH, 0.5 * depth);
  };
  const int count = static_cast<int>(cells.size());
  // From the left edge at the row nearest the curve, eastward: east, north-east or south-east.
  int r = static_cast<int>(std::lround(centre(-rings) / ROW_DEPTH));
  game::AxialCell at{std::max(-rings, -rings - r), r};
  std::vector<int> chain;
  for (int index = game::IndexOfCell(at); index >= 0 && index < count;) {
    chain.push_back(index);
    const game::AxialCell steps[3] = {{1, 0}, {0, 1}, {1, -1}};
    int next = -1;
    double bestMiss = 0;
    const game::AxialCell from = at;
    for (const game::AxialCell& d : steps) {
      const game::AxialCell to{from.q + d.q, from.r + d.r};
      const int i = game::IndexOfCell(to);
      if (i < 0 || i >= count) continue;
      const Cell& c = cells[static_cast<size_t>(i)];
      const double miss = std::abs(c.z - centre(c.x)) + (d.r != 0 ? 0.2 : 0);  // straight on when in doubt
      if (next < 0 || miss < bestMiss) next = i, bestMiss = miss, at = to;
    }
    if (next < 0) break;
    index = next;
  }
  for (int i : chain) cells[static_cast<size_t>(i)].water = true;
  const int fords = rings >= 6 && chain.size() >= 8 ? 2 : 1;
  for (int f = 0; f < fords; ++f) {
    // One ford per stretch of the river, away from its ends.
    const size_t stretch = chain.size() / static_cast<size_t>(fords);
    const size_t lo = f * stretch + (f == 0 ? 1 : 0), hi = (f + 1) * stretch - (f + 1 == fords ? 2 : 1);
    Cell& ford =
        cells[static_cast<size_t>(chain[lo + static_cast<size_t>(rng.Below(static_cast<int>(hi - lo) + 1))])];
    ford.water = false;
    ford.ford = true;
  }
  return fords;
}

void DrawLake(GenRandom& rng, std::vector<Cell>& cells, int rings) {
  const double depth = rings * ROW_DEPTH;
  const double cx = rng.Range(-0.5, 0.5) * rings, cz = rng.Range(-0.15, 0.4) * depth;
  const double rx = rng.Range(1.0, 1.0 + 0.3 * rings), rz = rng.Range(0.8, 1.5);
  for (Cell& c : cells) {
    const double dx = (c.x - cx) / rx, dz = (c.z - cz) / rz;
    if (dx * dx + dz * dz < 1) c.water = true;
  }
}

void DrawHill(GenRandom& rng, std::vector<Cell>& cells, int rings) {
  const double depth = rings * ROW_DEPTH;
  const double cx = rng.Range(-0.75, 0.75) * rings, cz = rng.Range(-0.4, 0.9) * depth;
  const double height = rng.Range(1.6, 3.4), spread = rng.Range(0.9, 1.2 + 0.2 * rings);
  for (Cell& c : cells) {
    const double d2 = (c.x - cx) * (c.x - cx) + (c.z - cz) * (c.z - cz);
    c.ground += height * std::exp(-d2 / (2 * spread * spread));
  }
}

// A long crest across the enemy's half with a pass through it.
void DrawRidge(GenRandom& rng, std::vector<Cell>& cells, int rings) {
  const double depth = rings * ROW_DEPTH;
  const double angle = rng.Range(-0.6, 0.6), length = rng.Range(0.8, 1.3) * rings;
  const double mx = rng.Range(-0.3, 0.3) * rings, mz = rng.Range(0.2, 0.6) * depth;
  const double ux = std::cos(angle), uz = std::sin(angle);
  const double height = rng.Range(1.5, 2.6), pass = rng.Range(-0.3, 0.3) * length;
  for (Cell& c : cells) {
    const double dx = c.x - mx, dz = c.z - mz;
    const double along = dx * ux + dz * uz, across = -dx * uz + dz * ux;
    const double beyond = std::max(0.0, std::abs(along) - length / 2);
    const double crest = std::exp(-(across * across + beyond * beyond) / (2 * 0.6 * 0.6));
    const double gap = 1 - std::exp(-(along - pass) * (along - pass) / (2 * 0.55 * 0.55));
    c.ground += height * crest * gap;
  }
}

// Columns reached on foot from `starts`: every step between neighbours is walkable here.
std::vector<bool> Reached(const std::vector<Cell>& cells, const std::vector<int>& starts) {
  const int n = static_cast<int>(cells.size());
  std::vector<bool> seen(cells.size(), false);
  std::deque<int> open;
  for (int s : starts) seen[static_cast<size_t>(s)] = true, open.push_back(s);
  while (!open.empty()) {
    const int c = open.front();
    open.pop_front();
    for (int next : game::AdjacentColumns(c, n))
      if (!seen[static_cast<size_t>(next)] && !cells[static_cast<size_t>(next)].water)
        seen[static_cast<size_t>(next)] = true, open.push_back(next);
  }
  return seen;
}

// One try at a map; none when the water cut off too much of the field.
std::optional<ShapedMap> TryShape(GenRandom& rng, int rings, bool water) {
  const int count = game::ColumnsOfRings(rings);
  std::vector<Cell> cells(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const game::AxialCell a = game::CellOfIndex(i);
    cells[static_cast<size_t>(i)].x = a.q + a.r * 0.5;
    cells[static_cast<size_t>(i)].z = a.r * ROW_DEPTH;
    cells[static_cast<size_t>(i)].r = a.r;
  }
  std::vector<std::string> drawn;
  const int hills = rng.Between(1, 2 + rings / 4);
  for (int i = 0; i < hills; ++i) DrawHill(rng, cells, rings);
  drawn.push_back(fmt::format("{} hill{}", Count(hills), hills == 1 ? "" : "s"));
  if (rings >= 4 && rng.Chance(0.45)) {
    DrawRidge(rng, cells, rings);
    drawn.push_back("a ridge with a pass");
  }
  const double pick = rng.Unit();
  if (!water) {
  } else if (rings >= 4 && pick < 0.55) {
    const int fords = DrawRiver(rng, cells, rings);
    drawn.push_back(fmt::format("a river with {} ford{}", Count(fords), fords == 1 ? "" : "s"));
  } else if (pick < 0.85) {
    DrawLake(rng, cells, rings);
    drawn.push_back("a lake");
  }

  // The player's rows stay low and dry: their side is a place to stand, not a feature.
  const double playerEdge = -(rings - 1) * ROW_DEPTH;
  for (Cell& c : cells) {
    const double fade = std::clamp((c.z - playerEdge) / 1.5, 0.0, 1.0);
    if (c.r <= -(rings - 1)) c.water = c.ford = false;
    c.height = c.water || c.ford ? 0 : static_cast<int>(std::floor(c.ground * fade + 0.5));
  }
  // Steps of one height at most, lowering the higher side: slopes, never walls.
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < count; ++i)
      for (int n : game::AdjacentColumns(i, count)) {
        int& h = cells[static_cast<size_t>(i)].height;
        const int limit = cells[static_cast<size_t>(n)].height + 1;
        if (h > limit) h = limit, changed = true;
      }
  }

  std::vector<int> player;
  for (int i = 0; i < count; ++i)
    if (cells[static_cast<size_t>(i)].r <= -(rings - 1)) player.push_back(i);
  std::vector<bool> reached = Reached(cells, player);
  int land = 0, cutOff = 0, enemyLand = 0;
  for (int i = 0; i < count; ++i) {
    const Cell& c = cells[static_cast<size_t>(i)];
    if (c.water) continue;
    ++land;
    if (!reached[static_cast<size_t>(i)]) ++cutOff;
    if (c.r >= 1 && reached[static_cast<size_t>(i)]) ++enemyLand;
  }
  if (cutOff > std::max(2, land / 20) || enemyLand < rings + 2) return std::nullopt;

  ShapedMap out;
  game::editor::EditLevel& level = out.level;
  level.tileSize = 1;
  level.heightOffset = 0.4f;
  bool used[128] = {};
  for (int i = 0; i < count; ++i) {
    Cell& c = cells[static_cast<size_t>(i)];
    if (!c.water && !reached[static_cast<size_t>(i)]) c.water = true;  // a pocket no one walks to
    bool shore = false;
    for (int n : game::AdjacentColumns(i, count)) shore = shore || cells[static_cast<size_t>(n)].water;
    char kind = c.water ? 'w' : c.ford || c.height >= 2 ? 'S' : shore && c.height == 0 ? 'D' : 'G';
    if (c.r <= -(rings - 1) && kind != 'w') kind = static_cast<char>(kind - 'A' + 'a');
    used[static_cast<unsigned char>(kind)] = true;
    level.columns.push_back({c.height, std::string(1, kind)});
    if (!c.water && c.r >= 1) out.enemySide.push_back(i);
  }
  const std::pair<char, const char*> visuals[] = {{'D', "sand"}, {'G', "grass"}, {'S', "stone"},
                                                  {'d', "sand"}, {'g', "grass"}, {'s', "stone"}};
  for (auto [key, visual] : visuals)
    if (used[static_cast<unsigned char>(key)])
      level.kinds.push_back({std::string(1, key), visual, false, key >= 'a'});
  if (used[static_cast<unsigned char>('w')]) level.kinds.push_back({"w", "water", true, false});
  level.kindsComment = "// g/s/d: grass, stone, sand where you may place units; G/S/D: the same elsewhere";
  if (used[static_cast<unsigned char>('w')]) level.kindsComment += "; w: water";
  level.kindsComment += "\n";
  std::stable_sort(out.enemySide.begin(), out.enemySide.end(), [&](int a, int b) {
    return cells[static_cast<size_t>(a)].r < cells[static_cast<size_t>(b)].r;
  });
  for (size_t i = 0; i < drawn.size(); ++i)
    out.features += (i == 0 ? "" : i + 1 == drawn.size() ? " and " : ", ") + drawn[i];
  return out;
}

}  // namespace

ShapedMap ShapeMap(GenRandom& rng, int rings) {
  // Water that cuts the field apart is drawn again; after many such draws, a dry map.
  for (int attempt = 0;; ++attempt)
    if (auto shaped = TryShape(rng, rings, attempt < 32)) return std::move(*shaped);
}

}  // namespace tools::generate
