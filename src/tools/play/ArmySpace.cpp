/*
 * Lists the mixes of units a budget can field, counts the armies they make and places them on
 * columns by rule or at random. The constructor does the whole listing and sorts it; the other
 * public methods only read the result, and randomness comes from the generator the caller passes
 * in. A mix is a row of counts in the order of the space's types, so it has meaning only with that
 * space. The order of the columns decides what front and back mean for the placements.
 */
#include "tools/play/ArmySpace.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"

namespace tools {
namespace {

// A uniform index below `n`, the same with every standard library: their distributions are each
// their own (and size_t is 32 bits in the page), while the page's search must take the armies
// the desktop's takes. mt19937_64's outputs are fixed; rejection keeps the draw even.
size_t IndexBelow(std::mt19937_64& rng, size_t n) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t range = n;
  // Draws from the last, incomplete run of `range` values are thrown away, as they would favour
  // low remainders. If the largest output were 7 and n were 3, the limit would be 7 - 7 % 3 = 6: 0
  // to 5 are kept, two for each remainder. `n` must not be 0.
  const std::uint64_t limit = kMax - kMax % range;
  std::uint64_t x = rng();
  while (x >= limit) x = rng();
  return static_cast<size_t>(x % range);
}

}  // namespace

ArmySpace::ArmySpace(int budget, std::vector<SaleType> types, std::vector<int> columns)
    : budget_(budget), types_(std::move(types)), columns_(std::move(columns)) {
  // A type that costs nothing would make every mix endless; it is left off the list.
  std::erase_if(types_, [](const SaleType& t) { return t.cost <= 0; });
  // With nothing to buy or nowhere to stand the list stays empty, which the callers have to
  // expect.
  if (types_.empty() || columns_.empty()) return;
  Mix mix(types_.size(), 0);
  ListMixes(mix, 0, budget_, 0);
  // Runs after the types are filtered, since a cost is looked up by position. The stable sort
  // leaves mixes equal in cost and units in the order they were listed, so the list is the same on
  // each run.
  std::stable_sort(mixes_.begin(), mixes_.end(), [&](const Mix& a, const Mix& b) {
    int ca = Cost(a), cb = Cost(b);
    if (ca != cb) return ca < cb;
    return Units(a) < Units(b);
  });
}

// `money` is what is left after buying. A unit on each column is enough whatever is left, as there
// is no room for more. Otherwise, with a cheapest type at 15, 14 left is fieldable and 15 is not.
bool ArmySpace::Fieldable(int money, int units) const {
  if (units == 0) return false;
  if (units >= static_cast<int>(columns_.size())) return true;
  return std::none_of(types_.begin(), types_.end(), [&](const SaleType& t) { return t.cost <= money; });
}

// Chooses a count for one type, then recurses to the next with the money and columns that remain.
// With budget 10, costs 3 and 4 and three columns, (0,2) leaves 2 and is kept, while (1,1) leaves
// 3, enough for another unit, and is dropped.
void ArmySpace::ListMixes(Mix& mix, size_t type, int money, int units) {
  // The cut comes in listing order, before the sort, so the mixes kept are not necessarily the
  // cheapest.
  if (mixes_.size() >= MAX_MIXES) {
    complete_ = false;
    return;
  }
  if (type == types_.size()) {
    if (Fieldable(money, units)) mixes_.push_back(mix);
    return;
  }
  const int cost = types_[type].cost;
  const int room = static_cast<int>(columns_.size()) - units;
  // A count is stored in one byte, hence the bound of 255 besides money and room.
  for (int n = 0; n <= std::min(money / cost, std::min(room, 255)); ++n) {
    mix[type] = static_cast<std::uint8_t>(n);
    ListMixes(mix, type + 1, money - n * cost, units + n);
  }
  mix[type] = 0;
}

int ArmySpace::Cost(const Mix& mix) const {
  int cost = 0;
  for (size_t i = 0; i < mix.size(); ++i) cost += mix[i] * types_[i].cost;
  return cost;
}

bool ArmySpace::IsFieldable(const Mix& mix) const {
  const int cost = Cost(mix);
  // The first two tests are needed: Fieldable alone would accept an overspent mix, because no type
  // is affordable with money below zero.
  return cost <= budget_ && Units(mix) <= static_cast<int>(columns_.size()) &&
         Fieldable(budget_ - cost, Units(mix));
}

// Reads only the types; whether the columns are distinct or droppable is not checked.
std::optional<ArmySpace::Mix> ArmySpace::MixOf(const std::vector<ArmyEntry>& army) const {
  Mix mix(types_.size(), 0);
  for (const ArmyEntry& e : army) {
    auto it = std::find_if(types_.begin(), types_.end(), [&](const SaleType& t) { return t.name == e.type; });
    if (it == types_.end()) return std::nullopt;
    ++mix[static_cast<size_t>(it - types_.begin())];
  }
  return mix;
}

int ArmySpace::Units(const Mix& mix) {
  return std::accumulate(mix.begin(), mix.end(), 0);
}

long double ArmySpace::Placements(const Mix& mix, int columns) {
  // columns! / ((columns - n)! · k1! · k2! · ...), in logarithms so large maps do not overflow.
  int n = Units(mix);
  if (n > columns) return 0;
  // lgamma(x + 1) is the logarithm of x!. For 5 columns and the mix (2,1), three units, this is 5!
  // / (2! · 2! · 1!) = 30 ways. The result is a rounded floating-point number, not an exact count.
  long double log = std::lgamma(static_cast<long double>(columns) + 1) -
                    std::lgamma(static_cast<long double>(columns - n) + 1);
  for (auto k : mix) log -= std::lgamma(static_cast<long double>(k) + 1);
  return std::exp(log);
}

long double ArmySpace::ArmyCount() const {
  return ArmyCountFrom(std::numeric_limits<int>::min());
}

// Counts only the listed mixes, so the total is a lower bound when the list was cut short.
long double ArmySpace::ArmyCountFrom(int cost) const {
  long double total = 0;
  for (const Mix& m : mixes_)
    if (Cost(m) >= cost) total += Placements(m, static_cast<int>(columns_.size()));
  return total;
}

// The mix must not hold more units than there are columns, or the ranges below would run outside
// the column list.
std::vector<ArmyEntry> ArmySpace::Heuristic(const Mix& mix, int which) const {
  std::vector<int> melee, ranged;
  for (size_t t = 0; t < mix.size(); ++t)
    for (int k = 0; k < mix[t]; ++k) (types_[t].ranged ? ranged : melee).push_back(static_cast<int>(t));
  std::vector<int> order = which == 1 ? ranged : melee;
  const std::vector<int>& rest = which == 1 ? melee : ranged;
  order.insert(order.end(), rest.begin(), rest.end());
  const size_t n = order.size();
  std::vector<int> spots;
  // The last n columns are still nearest first, so melee stands ahead of the shooters here too.
  // With 10 columns and 3 units these are indexes 7, 8 and 9.
  if (which == 2)
    spots.assign(columns_.end() - static_cast<long>(n), columns_.end());
  else
    spots.assign(columns_.begin(), columns_.begin() + static_cast<long>(n));
  std::vector<ArmyEntry> army;
  for (size_t i = 0; i < n; ++i) army.push_back({types_[static_cast<size_t>(order[i])].name, spots[i]});
  return army;
}

std::vector<ArmyEntry> ArmySpace::RandomPlacement(const Mix& mix, std::mt19937_64& rng) const {
  std::vector<int> spots = columns_;
  const size_t n = static_cast<size_t>(Units(mix));
  // A partial Fisher–Yates shuffle: the first n columns are a uniform draw.
  for (size_t i = 0; i < n; ++i) {
    // Draws from the spots not yet fixed, i itself included, so no column is used twice.
    size_t j = i + IndexBelow(rng, spots.size() - i);
    std::swap(spots[i], spots[j]);
  }
  std::vector<ArmyEntry> army;
  size_t next = 0;
  for (size_t t = 0; t < mix.size(); ++t)
    for (int k = 0; k < mix[t]; ++k) army.push_back({types_[t].name, spots[next++]});
  return army;
}

ArmySpace::Mix ArmySpace::RandomMix(std::mt19937_64& rng) const {
  Mix mix(types_.size(), 0);
  if (types_.empty() || columns_.empty()) return mix;
  int money = budget_;
  // The loop ends on the conditions Fieldable asks for, so the mix is fieldable unless the budget
  // buys nothing, when it stays all zeros. Each purchase is an even draw among affordable types,
  // which does not make all mixes equally likely.
  for (int units = 0; units < static_cast<int>(columns_.size()); ++units) {
    std::vector<size_t> affordable;
    for (size_t i = 0; i < types_.size(); ++i)
      if (types_[i].cost <= money) affordable.push_back(i);
    if (affordable.empty()) break;
    size_t pick = affordable[IndexBelow(rng, affordable.size())];
    money -= types_[pick].cost;
    ++mix[pick];
  }
  return mix;
}

// Takes a copy, so sorting leaves the caller's army in its own order.
std::string ArmySpace::Key(std::vector<ArmyEntry> army) {
  std::sort(army.begin(), army.end(), [](const ArmyEntry& a, const ArmyEntry& b) {
    return a.column != b.column ? a.column < b.column : a.type < b.type;
  });
  return ArmyText(army);
}

ArmySpace CurrentArmySpace(int budget) {
  LevelOffer offer = CurrentOffer();
  std::vector<SaleType> types;
  for (auto& [name, cost] : offer.types)
    types.push_back({name, cost, game::ConfigsManager::units().at(name).range > 0});
  std::vector<int> enemies;
  game::GameManager* gm = game::GameManager::instance.Get();
  if (gm)
    for (game::Unit* u : gm->Object().GetComponentsInChildren<game::Unit>())
      if (u->team == game::TeamEnum::Enemy) enemies.push_back(u->column);
  std::vector<int> columns = offer.dropable;
  // Without enemies each column gets the same distance and the stable sort keeps the offer's
  // order. `gm` is used only inside the loop over enemies, which is empty when there is no
  // manager.
  auto nearest = [&](int c) {
    int best = std::numeric_limits<int>::max();
    for (int e : enemies) best = std::min(best, gm->map->GetColumnDistance(c, e));
    return best;
  };
  std::stable_sort(columns.begin(), columns.end(), [&](int a, int b) { return nearest(a) < nearest(b); });
  return ArmySpace(budget >= 0 ? budget : offer.budget, std::move(types), std::move(columns));
}

std::vector<ArmyEntry> DrawArmy(const ArmySpace& space, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  // The mix is drawn in full before the placement starts on the same generator, so a seed gives
  // one fixed army.
  return space.RandomPlacement(space.RandomMix(rng), rng);
}

}  // namespace tools
