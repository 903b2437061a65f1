// The bench's battle: 28 units a side, every unit type of the shipped roster, on a 7-ring
// battlefield (169 columns) with a ridge across the middle; and a crowd of the same kind, as
// many units a side as the largest map (15 rings, 721 columns) holds comfortably. Shared with
// the tests that prove skipped frames and sleeping units change nothing.
#pragma once

#include <cmath>
#include <iterator>
#include <vector>

#include "game/battle/GameManager.h"
#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "platform/host/Runtime.h"

namespace benchbattle {

constexpr int RINGS = 7;
constexpr int COLUMNS = 1 + 3 * RINGS * (RINGS + 1);
constexpr int PER_SIDE = 28;
constexpr float DT = 1.0f / 60;
constexpr double BOUND = 3600;  // game seconds
constexpr int CROWD_RINGS = 15;
constexpr int CROWD_PER_SIDE = 250;

const char* kRoster[] = {"Swordsman", "Spearman", "Archer",     "Crossbowman", "Gunner",
                         "Knight",    "Bomber",   "Skirmisher", "Ranger",      "Defender"};

// The level scene: a map of `rings` rings with a ridge one step up across z = 0, the
// controller, and two armies of `perSide`, allies on the near (−z) side, enemies on the far side.
inline void BuildBattleOf(host::Runtime& r, int rings, int perSide) {
  const int columns = 1 + 3 * rings * (rings + 1);
  auto mapObj = r.CreateObject("Map");
  auto& map = mapObj->AddComponent<game::HexagonMap>();
  map.tileSize = 1;
  map.heightOffset = 0.4f;
  std::vector<int> near, far;
  for (int i = 0; i < columns; ++i) {
    host::Vec3 p = map.GetTilePosition(game::HexagonMap::GetTileByIndex(i));
    auto col = r.CreateObject("column", mapObj.Get());
    auto& c = col->AddComponent<game::HexColumn>();
    c.height = std::abs(p.z) < 1.0f ? 1 : 0;
    col->SetLocalPosition({p.x, map.heightOffset * static_cast<float>(c.height), p.z});
    if (p.z < -2.5f) near.push_back(i);
    if (p.z > 2.5f) far.push_back(i);
  }
  auto battle = r.CreateObject("Battle");
  auto& gm = battle->AddComponent<game::GameManager>();
  gm.map = host::Ref<game::HexagonMap>(&map);
  gm.unitPref.path = "Units/Unit";
  for (int side = 0; side < 2; ++side)
    for (int k = 0; k < perSide; ++k) {
      const int column = (side == 0 ? near : far)[static_cast<size_t>(k)];
      auto obj = r.Instantiate("Units/Unit", battle.Get());
      auto* unit = obj->GetComponent<game::Unit>();
      unit->team = side == 0 ? game::TeamEnum::Ally : game::TeamEnum::Enemy;
      unit->unitName = kRoster[static_cast<size_t>(k + 3 * side) % std::size(kRoster)];
      unit->column = column;  // enemies take theirs again from where they stand
      host::Vec3 p = mapObj->Child(column)->LocalPosition();
      obj->SetPosition(p + host::Vec3{0, game::GameManager::UNIT_POS_Y, 0});
    }
}

inline void BuildBattle(host::Runtime& r) {
  BuildBattleOf(r, RINGS, PER_SIDE);
}
inline void BuildCrowd(host::Runtime& r) {
  BuildBattleOf(r, CROWD_RINGS, CROWD_PER_SIDE);
}

// Places the allies' column counts, runs the first frame and presses Start.
inline void StartBattle(host::Runtime& r) {
  game::GameManager& gm = *game::GameManager::instance;
  for (game::Unit* u : gm.UnitsInScene())
    if (u->team == game::TeamEnum::Ally) gm.AddMapBlock(u->column);
  r.Step(DT);
  gm.StartGame();
}

}  // namespace benchbattle
