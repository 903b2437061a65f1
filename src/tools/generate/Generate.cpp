/*
 * Generates a level by drawing a map, an enemy order and a starting budget, then adjusting army
 * size and budget until random armies win about as often as the difficulty asks. GenerateLevel
 * runs this loop, and a map that misses the share, breaks a level rule or yields no winning army
 * gives way to the next. One random generator runs through the choice of units and all the maps,
 * so the order of the draws is part of the result. RunGenerate writes the level through
 * GeneratedFileText, and ReadGeneratedFile reads such text back.
 */
#include "tools/generate/Generate.h"

#include <fmt/core.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "game/config/ConfigsManager.h"
#include "game/levels/LevelRules.h"
#include "game/map/LevelMap.h"
#include "game/map/MapCells.h"
#include "platform/records/JsonReader.h"
#include "tools/editor/SaveSet.h"
#include "tools/generate/LevelRating.h"
#include "tools/generate/MapShaper.h"
#include "tools/play/BattleRunner.h"

namespace tools::generate {
namespace {

using game::editor::EditLevel;

struct TypeInfo {
  std::string name;
  int cost = 0;
  bool ranged = false;
};

// The shipped types, cheapest first: the order icons of a level's sale list run in.
std::vector<TypeInfo> ShippedTypes() {
  std::vector<TypeInfo> out;
  for (const auto& [name, unit] : game::ConfigsManager::units())
    out.push_back({name, unit.cost, unit.range > 0});
  // Stable, so types of equal cost keep the order in which the configs list them.
  std::stable_sort(out.begin(), out.end(),
                   [](const TypeInfo& a, const TypeInfo& b) { return a.cost < b.cost; });
  return out;
}

// `name` must be among `types`, since the result of the find is dereferenced as it is. Names on
// sale meet this through ChooseSale or RequestProblem.
const TypeInfo& TypeNamed(const std::vector<TypeInfo>& types, const std::string& name) {
  return *std::find_if(types.begin(), types.end(), [&](const TypeInfo& t) { return t.name == name; });
}

// Two to four types, at least one of them melee: someone has to hold the line.
std::vector<std::string> ChooseSale(GenRandom& rng, const std::vector<TypeInfo>& types) {
  std::vector<size_t> order(types.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  for (;;) {
    rng.Shuffle(order);
    const size_t count = std::min(types.size(), static_cast<size_t>(rng.Between(2, 4)));
    std::vector<size_t> picked(order.begin(), order.begin() + static_cast<long>(count));
    const bool melee = std::any_of(picked.begin(), picked.end(), [&](size_t i) { return !types[i].ranged; });
    // A draw of shooters alone is repeated only if some melee type exists; without that second
    // test a list of nothing but shooters would loop forever.
    if (!melee && std::any_of(types.begin(), types.end(), [](const TypeInfo& t) { return !t.ranged; }))
      continue;
    // The indices follow the cost order of `types`, so sorting them puts the sale cheapest first.
    std::sort(picked.begin(), picked.end());
    std::vector<std::string> out;
    for (size_t i : picked) out.push_back(types[i].name);
    return out;
  }
}

// The enemy army in the order it grows: a level with k enemies has the first k. Melee stands
// in the front rows of the far half, shooters behind on the highest ground.
std::vector<game::editor::EditEnemy> EnemyOrder(GenRandom& rng, const ShapedMap& shaped,
                                                const std::vector<std::string>& sale,
                                                const std::vector<TypeInfo>& types) {
  std::vector<std::string> pool = sale;
  std::vector<std::string> others;
  // The last type on sale is the dearest because GenerateLevel sorts the sale by cost. One type
  // not on sale may join the enemy if it costs at most 10 more: with a dearest of 30, up to 40.
  const int dearest = TypeNamed(types, sale.back()).cost;
  for (const TypeInfo& t : types)
    if (std::find(sale.begin(), sale.end(), t.name) == sale.end() && t.cost <= dearest + 10)
      others.push_back(t.name);
  if (!others.empty())
    pool.push_back(others[static_cast<size_t>(rng.Below(static_cast<int>(others.size())))]);

  const EditLevel& level = shaped.level;
  const int rings = level.Rings();
  std::vector<int> front, back;
  // With 5 rings the limit is 1 + 5 / 3 = 2, so rows 1 and 2 are the front and the rows beyond
  // them the back.
  for (int c : shaped.enemySide) (game::CellOfIndex(c).r <= 1 + rings / 3 ? front : back).push_back(c);
  // Within a row the place is the designer's whim; rows stay in order.
  auto shuffleRows = [&](std::vector<int>& columns) {
    rng.Shuffle(columns);
    std::stable_sort(columns.begin(), columns.end(),
                     [](int a, int b) { return game::CellOfIndex(a).r < game::CellOfIndex(b).r; });
  };
  shuffleRows(front);
  // Shuffled before the stable sort, so columns of equal height come in random order.
  rng.Shuffle(back);
  std::stable_sort(back.begin(), back.end(), [&](int a, int b) {
    return level.columns[static_cast<size_t>(a)].height > level.columns[static_cast<size_t>(b)].height;
  });

  // At most 13 enemies for 5 rings, fewer if the far side has fewer columns, as each enemy takes a
  // column of its own.
  const size_t count = std::min(shaped.enemySide.size(), static_cast<size_t>(3 + 2 * rings));
  std::vector<game::editor::EditEnemy> out;
  size_t f = 0, b = 0;
  while (out.size() < count) {
    const std::string& type = pool[static_cast<size_t>(rng.Below(static_cast<int>(pool.size())))];
    const bool ranged = TypeNamed(types, type).ranged;
    // Shooters take the back while it lasts and melee the front; either spills into the other list
    // when its own is used up. `count` never exceeds both lists together, so one of them still has
    // a column.
    const bool fromBack = (ranged && b < back.size()) || f >= front.size();
    out.push_back({type, fromBack ? back[b++] : front[f++]});
  }
  return out;
}

// Counts the columns where the player may place a unit; BaseBudget and the budget steps take their
// upper limit from it.
int DroppableColumns(const EditLevel& level) {
  int n = 0;
  for (const auto& c : level.columns)
    if (const auto* k = level.Kind(c.kind)) n += k->dropable && !k->blocked;
  return n;
}

// A budget for about one unit per ring and one more, in fives as the campaign writes them, that
// every type on sale fits and that the player's columns can take.
int BaseBudget(const std::vector<std::string>& sale, const std::vector<TypeInfo>& types, int rings,
               int columns) {
  double sum = 0;
  int cheapest = 0, dearest = 0;
  for (const std::string& s : sale) {
    const int cost = TypeNamed(types, s).cost;
    sum += cost;
    cheapest = cheapest == 0 ? cost : std::min(cheapest, cost);
    dearest = std::max(dearest, cost);
  }
  // Average cost times rings + 1, rounded to fives: costs 10 and 20 with 5 rings give 15 * 6 / 5 =
  // 18 fives, so 90.
  int budget = static_cast<int>(std::lround(sum / static_cast<double>(sale.size()) * (rings + 1) / 5)) * 5;
  // The cap keeps an army of the cheapest type from filling the last column: with 8 columns and a
  // cheapest of 10, at most 70. The dearest type's cost is applied afterwards, so it wins if the
  // two limits conflict.
  budget = std::min(budget, cheapest * std::max(1, columns - 1));
  return std::max(budget, dearest);
}

// The text the random seed is hashed from. Jobs, maps and parBattles are left out, so changing
// them does not change the draws; a new field or format here changes the level every seed gives.
// Units count in the order given.
std::string Canonical(const GenerateOptions& o) {
  std::string units;
  for (const std::string& u : o.units) units += (units.empty() ? "" : ",") + u;
  return fmt::format("seed={};rings={};difficulty={:.6f};units={}", o.seed, o.rings, o.difficulty, units);
}

// One army size and budget already played on the current map, with its rating.
struct Tried {
  int enemies = 0;
  int budget = 0;
  Rating rating;
};

}  // namespace

// A straight line between the two shares, with the difficulty clamped to its ends: 0.5 gives 23/24
// - 0.5 * 22/24 = 12/24.
double TargetShare(double difficulty) {
  return EASIEST_SHARE - std::clamp(difficulty, 0.0, 1.0) * (EASIEST_SHARE - HARDEST_SHARE);
}

std::string RequestProblem(const GenerateOptions& o) {
  if (o.rings < MIN_RINGS || o.rings > game::LEVEL_MAP_MAX_RINGS)
    return fmt::format("--rings {}: a generated map has {} to {} rings", o.rings, MIN_RINGS,
                       game::LEVEL_MAP_MAX_RINGS);
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(o.difficulty >= 0 && o.difficulty <= 1))
    return fmt::format("--difficulty {}: a difficulty runs from 0 (easiest) to 1 (hardest)", o.difficulty);
  const auto& units = game::ConfigsManager::units();
  for (size_t i = 0; i < o.units.size(); ++i) {
    if (!units.count(o.units[i])) {
      std::string known;
      for (const auto& [name, unit] : units) known += (known.empty() ? "" : ", ") + name;
      return fmt::format("--units: no unit type \"{}\" (types: {})", o.units[i], known);
    }
    // Looks only at the names before this one, so the second mention is the one reported.
    if (std::count(o.units.begin(), o.units.begin() + static_cast<long>(i), o.units[i]))
      return fmt::format("--units: \"{}\" is named twice", o.units[i]);
  }
  return "";
}

GeneratedLevel GenerateLevel(const GenerateOptions& o) {
  GeneratedLevel out;
  out.target = TargetShare(o.difficulty);
  {
    // RequestProblem and ShippedTypes need the unit types this loads. The block ends the runner
    // before LevelRating makes its own.
    BattleRunner boot;  // the unit types, read as a battle reads them
    if (!boot.StartError().empty()) {
      out.error = boot.StartError();
      return out;
    }
    out.error = RequestProblem(o);
    if (!out.error.empty()) return out;
  }
  const std::vector<TypeInfo> types = ShippedTypes();
  GenRandom rng(SeedOf(Canonical(o)));
  std::vector<std::string> sale = o.units;
  if (sale.empty()) sale = ChooseSale(rng, types);
  // Later steps take the front of the sale as its cheapest type and the back as its dearest, so
  // units named by the caller are sorted too.
  std::stable_sort(sale.begin(), sale.end(), [&](const std::string& a, const std::string& b) {
    return TypeNamed(types, a).cost < TypeNamed(types, b).cost;
  });

  LevelRating rating(std::max(1, o.jobs));
  for (out.maps = 1; out.maps <= o.maps; ++out.maps) {
    ShapedMap shaped = ShapeMap(rng, o.rings);
    const std::vector<game::editor::EditEnemy> order = EnemyOrder(rng, shaped, sale, types);
    const int base = BaseBudget(sale, types, o.rings, DroppableColumns(shaped.level));
    // Takes the first `enemies` of the fixed order, so a larger army contains every smaller one
    // and differs only by additions. `enemies` must not exceed the size of the order.
    auto levelOf = [&](int enemies, int budget) {
      EditLevel level = shaped.level;
      level.enemies.assign(order.begin(), order.begin() + enemies);
      level.entry.money = budget;
      level.entry.units = sale;
      level.header = fmt::format(
          "// A generated level: seed {}, {} rings, difficulty {}\n// {}; {} enemies against a budget of "
          "{}.\n",
          o.seed, o.rings, o.difficulty, shaped.features, enemies, budget);
      return level;
    };
    std::vector<Tried> tried;
    // Plays a pair only once per map and answers repeats from `tried`. The reference holds only
    // until the next new pair is pushed, which may move the elements.
    auto rate = [&](int enemies, int budget) -> const Tried& {
      for (const Tried& t : tried)
        if (t.enemies == enemies && t.budget == budget) return t;
      tried.push_back({enemies, budget, rating.Rate(levelOf(enemies, budget))});
      return tried.back();
    };
    auto miss = [&](const Tried& t) { return std::abs(t.rating.Share() - out.target); };

    // More enemies, fewer wins: halve the range of army sizes toward the share aimed at.
    int lo = 1, hi = static_cast<int>(order.size());
    // With 13 enemies the first try is 7; too many wins leads to 10, too few to 3.
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      const Tried& t = rate(mid, base);
      if (!t.rating.error.empty()) {
        out.error = t.rating.error;
        return out;
      }
      // Half the tolerance is about one army in 24: for a target of one half, 11 to 13 wins end
      // the halving early.
      if (miss(t) <= SHARE_TOLERANCE / 2) break;
      if (t.rating.Share() > out.target)
        lo = mid + 1;
      else
        hi = mid - 1;
    }
    // Returns a copy, so the result survives later calls of `rate`. `tried` is not empty here, as
    // the halving rates at least one army.
    auto closest = [&] {
      return *std::min_element(tried.begin(), tried.end(),
                               [&](const Tried& a, const Tried& b) { return miss(a) < miss(b); });
    };
    // Then the budget, a unit's worth either way, in fives.
    for (int step : {5, -5, 10, -10, 15, -15}) {
      // Chosen anew for each step, so steps start from the best pair so far, not from the base. If
      // 90 improves to 95, the step of -5 returns to 90 and is answered from `tried`.
      const Tried best = closest();
      if (miss(best) <= SHARE_TOLERANCE) break;
      const int budget = best.budget + step;
      const int cheapest = TypeNamed(types, sale.front()).cost;
      // The same two limits as in BaseBudget: the dearest type must be affordable, and the
      // cheapest must leave a column free.
      if (budget < TypeNamed(types, sale.back()).cost ||
          budget > cheapest * std::max(1, DroppableColumns(shaped.level) - 1))
        continue;
      rate(best.enemies, budget);
    }
    const Tried best = closest();
    // For a target of one half, 10 to 14 wins of 24 are accepted.
    if (miss(best) > SHARE_TOLERANCE) {
      out.failure = fmt::format("the nearest of {} armies and budgets won {} of {}, not about {:.0f}%",
                                tried.size(), best.rating.wins, best.rating.tries, out.target * 100);
      continue;
    }
    EditLevel level = levelOf(best.enemies, best.budget);
    const game::UnitTypes& units = game::ConfigsManager::units();
    std::vector<game::EnemyPlacement> placed;
    for (const auto& e : level.enemies) placed.push_back({e.unit, e.column});
    auto layout = game::CheckLevelLayout(game::editor::ToLevelMap(level), placed, &units);
    auto entry = game::CheckLevelEntry(level.entry, &units);
    layout.insert(layout.end(), entry.begin(), entry.end());
    if (!layout.empty()) {
      out.failure =
          fmt::format("a map broke a level rule: {}: {}", layout.front().member, layout.front().what);
      continue;
    }
    // A close win share does not prove that the level can be won, as it may be aimed near zero;
    // the search has to find a winning army.
    SolveReport search = rating.Search(level, o.parBattles);
    if (!search.error.empty()) {
      out.error = search.error;
      return out;
    }
    if (!search.found) {
      out.failure = fmt::format("the search found no winning army in {} battles", search.battles);
      continue;
    }
    // The par is the army found by the search and the health it kept, so each level returned as
    // found has one.
    level.entry.par = game::LevelPar{ArmyText(search.army), search.health};
    out.level = std::move(level);
    out.randomWins = best.rating.wins;
    out.randomTries = best.rating.tries;
    out.found = true;
    break;
  }
  // When every map fails the loop leaves the counter one past the limit, 9 for 8 maps.
  out.maps = std::min(out.maps, o.maps);
  out.battles = rating.Battles();
  return out;
}

std::string GeneratedFileText(const EditLevel& level) {
  std::string text = game::editor::WriteLevelText(level);
  // The closing brace is cut off, "level" is added as the last member, and the same ending closes
  // the object again.
  const std::string end = "\n}\n";
  if (text.ends_with(end)) text.resize(text.size() - end.size());
  return text + ",\n  \"level\": " + game::editor::WriteLevelEntry(level.entry) + end;
}

EditLevel ReadGeneratedFile(const std::string& text, const std::string& name) {
  records::JsonReader reader(text, name);
  game::LevelConfig entry;
  // The test for an object comes first, so a file holding a list or a number gets the same error
  // as one without the member.
  if (!reader.Root().isObject() || !reader.Root().isMember("level"))
    throw records::ReadError(name, "level", "missing: the budget and the unit types on sale");
  reader.SetPathPrefix("level");
  reader.Read(reader.Root()["level"], entry);
  return game::editor::ReadEditLevel(text, name, entry);
}

int RunGenerate(const GenerateOptions& o, const std::string& file) {
  GeneratedLevel level = GenerateLevel(o);
  if (!level.error.empty()) {
    fmt::print(stderr, "generate: {}\n", level.error);
    return 2;
  }
  if (!level.found) {
    // `failure` is overwritten by each map, so the reason shown is that of the last one.
    fmt::print(stderr, "generate: no winnable level at difficulty {} found in {} maps ({})\n", o.difficulty,
               o.maps, level.failure);
    return 1;
  }
  if (std::string e = game::editor::WriteFileWhole(file, GeneratedFileText(level.level)); !e.empty()) {
    fmt::print(stderr, "generate: {}\n", e);
    return 2;
  }
  const game::editor::EditLevel& l = level.level;
  fmt::print("{}: {} rings, {} enemies, budget {}, on sale {}\n", file, l.Rings(), l.enemies.size(),
             l.entry.money, fmt::join(l.entry.units, ", "));
  // `par` can be dereferenced because GenerateLevel sets it before `found`.
  fmt::print("random armies won {} of {} ({:.0f}%, aimed at {:.0f}%); par {} keeping {:.1f}% of its health\n",
             level.randomWins, level.randomTries, 100.0 * level.randomWins / std::max(1, level.randomTries),
             level.target * 100, l.entry.par->army, l.entry.par->health * 100);
  fmt::print("{} maps tried, {} battles\n", level.maps, level.battles);
  return 0;
}

}  // namespace tools::generate
