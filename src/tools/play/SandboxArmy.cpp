/*
 * Lists the unit types, reads the living units off a field and swaps everything on a field for a
 * given army. PlaceSandboxArmy looks each type up in gm.unitNames and spawns by that index, so
 * MakeSandbox has to fill the list first. The whole army is checked before a single unit is
 * removed, so a refused army leaves the field as it was.
 */
#include "tools/play/SandboxArmy.h"

#include <fmt/core.h>

#include <algorithm>

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "platform/host/Runtime.h"

namespace game {

std::vector<std::string> AllUnitTypes() {
  std::vector<std::string> out;
  for (const auto& [name, record] : ConfigsManager::units()) out.push_back(name);
  // Stable, so types of equal cost keep the order in which units() lists them.
  std::stable_sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    return ConfigsManager::units().at(a).cost < ConfigsManager::units().at(b).cost;
  });
  return out;
}

void MakeSandbox(GameManager& gm) {
  gm.freePlacement = true;
  gm.unitNames = AllUnitTypes();
  gm.spawningUnit = -1;
}

std::vector<SandboxUnit> FieldedUnits(const GameManager& gm) {
  std::vector<SandboxUnit> out;
  for (Unit* u : gm.UnitsInScene())
    if (!u->died) out.push_back({u->unitName, u->column, u->team});
  return out;
}

namespace {

void ClearField(GameManager& gm) {
  // The selection goes first, so it cannot point at a unit destroyed below.
  gm.SetSelectUnit(nullptr);
  for (Unit* u : gm.UnitsInScene()) {
    gm.RemoveMapBlock(u->column);
    std::erase_if(gm.units, [&](const host::Ref<Unit>& r) { return r.Get() == u; });
    // The unit's memory stays readable until the end of the frame, for the listeners below.
    gm.GetRuntime().DestroyImmediate(u->Object());
    GameManager::OnUnitDespawned.Raise(u);
  }
}

}  // namespace

std::string PlaceSandboxArmy(GameManager& gm, const std::vector<SandboxUnit>& army) {
  if (!gm.map) return "no level is loaded";
  HexagonMap& map = *gm.map;
  std::vector<int> typeIndex;
  for (const SandboxUnit& e : army) {
    auto it = std::find(gm.unitNames.begin(), gm.unitNames.end(), e.type);
    if (it == gm.unitNames.end()) return fmt::format("there is no unit type {}", e.type);
    if (!map.GetColumAt(e.column))
      return fmt::format("column {} is not on the map (columns 0 to {})", e.column, map.columns.size() - 1);
    // Only the ground counts: the units on the field now make way.
    if (map.GetColumAt(e.column)->blocked) return fmt::format("column {} is not free", e.column);
    // The count includes the entry itself: 1 is normal, 2 or more is a shared column.
    if (std::count_if(army.begin(), army.end(), [&](const SandboxUnit& o) { return o.column == e.column; }) >
        1)
      return fmt::format("two units on column {}", e.column);
    if (e.team != TeamEnum::Ally && e.team != TeamEnum::Enemy)
      return fmt::format("the unit on column {} is on neither side", e.column);
    // Runs parallel to the army: with unitNames {A, B}, an army of B then A gives {1, 0}.
    typeIndex.push_back(static_cast<int>(it - gm.unitNames.begin()));
  }
  ClearField(gm);
  const TeamEnum side = gm.placingTeam;
  for (size_t i = 0; i < army.size(); ++i) {
    // SpawnUnit takes no team; the side goes in through placingTeam, which is put back after the
    // loop.
    gm.placingTeam = army[i].team;
    gm.SpawnUnit(typeIndex[i], army[i].column);
  }
  gm.placingTeam = side;
  gm.SetSelectUnit(nullptr);
  return "";
}

}  // namespace game
