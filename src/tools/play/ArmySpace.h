// The armies a player can field on a level, for the search of `skirmish solve`: every mix of
// the types on sale that the budget allows and that leaves too little to buy one more unit (the
// Start button stays disabled until then), each placed on distinct free droppable columns.
// Two units of one type swapped between their columns are the same army, so an army is a set
// of (type, column) pairs.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tools/play/BattleRunner.h"

namespace tools {

struct SaleType {
  std::string name;
  int cost = 0;
  bool ranged = false;
};

class ArmySpace {
 public:
  // Mixes past this many are not listed (and the space says so); the random phase still
  // draws from every mix.
  static constexpr size_t MAX_MIXES = 2'000'000;

  // `columns`: free droppable columns, nearest to the enemy first.
  ArmySpace(int budget, std::vector<SaleType> types, std::vector<int> columns);

  using Mix = std::vector<std::uint8_t>;  // units of each type on sale

  int Budget() const { return budget_; }
  const std::vector<SaleType>& Types() const { return types_; }
  const std::vector<int>& Columns() const { return columns_; }
  // The fieldable mixes, cheapest first (then fewer units, then by type order).
  const std::vector<Mix>& Mixes() const { return mixes_; }
  bool MixesComplete() const { return complete_; }
  int Cost(const Mix& mix) const;
  static int Units(const Mix& mix);
  // Whether a player could field `mix`: within the budget, on the columns, leaving too little
  // to buy one more unit.
  bool IsFieldable(const Mix& mix) const;
  // The mix of `army`; none when it names a type not on sale.
  std::optional<Mix> MixOf(const std::vector<ArmyEntry>& army) const;

  // Fieldable armies in all: for each mix, the ways to put it on distinct columns.
  long double ArmyCount() const;
  // ... of them, those in mixes costing at least `cost`.
  long double ArmyCountFrom(int cost) const;
  static long double Placements(const Mix& mix, int columns);

  // Placement heuristics: 0 melee up front and shooters behind on the columns nearest the
  // enemy, 1 the same columns with shooters up front, 2 the columns farthest back.
  static constexpr int HEURISTICS = 3;
  std::vector<ArmyEntry> Heuristic(const Mix& mix, int which) const;
  std::vector<ArmyEntry> RandomPlacement(const Mix& mix, std::mt19937_64& rng) const;
  // A mix drawn so every fieldable mix can come up: bought at random until nothing more is
  // affordable or the columns run out.
  Mix RandomMix(std::mt19937_64& rng) const;

  // The same text for the same army whatever order its units come in.
  static std::string Key(std::vector<ArmyEntry> army);

 private:
  void ListMixes(Mix& mix, size_t type, int money, int units);
  bool Fieldable(int money, int units) const;

  int budget_;
  std::vector<SaleType> types_;
  std::vector<int> columns_;
  std::vector<Mix> mixes_;
  bool complete_ = true;
};

// The space of the level loaded now: its offer, with `budget` in place of the level's own when
// it is 0 or more, and its free droppable columns ordered by distance to the nearest enemy.
ArmySpace CurrentArmySpace(int budget);

// A fieldable army drawn at random from the space of the loaded level (`simulate --seed`).
std::vector<ArmyEntry> DrawArmy(const ArmySpace& space, std::uint64_t seed);

}  // namespace tools
