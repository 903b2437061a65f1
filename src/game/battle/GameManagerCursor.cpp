// The keys' column cursor: where Enter places or selects during placement.
#include "game/battle/GameManager.h"
#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "game/units/UnitMarks.h"
#include "platform/host/Runtime.h"

namespace game {
namespace {

// Yellow, as the interface's focus ring, and wider than the selection's white ring, so the
// two read apart when the cursor stands on the selected unit.
constexpr const char* kCursorColor = "#ffd400";
constexpr float kCursorRadius = 0.58f;
constexpr float kCursorLift = 0.02f;  // just above the column's top

}  // namespace

std::vector<int> GameManager::CursorColumns() const {
  std::vector<int> out;
  if (!map || started) return out;
  for (int i = 0; HexColumn* c = map->GetColumAt(i); ++i) {
    if (!c->dropable) continue;
    bool own = false;
    for (const host::Ref<Unit>& u : units) own = own || (u && u->column == i && u->team == placingTeam);
    if (own || !map->IsColumnBlocked(i)) out.push_back(i);
  }
  return out;
}

void GameManager::SetFieldCursor(int column) {
  HexColumn* c = column >= 0 && map ? map->GetColumAt(column) : nullptr;
  cursorColumn_ = c ? column : -1;
  host::SceneObject* mark = cursorMark_.Get();
  if (!c) {
    if (mark) mark->SetActive(false);
    return;
  }
  if (!mark) {
    auto made = GetRuntime().CreateObject("FieldCursor", &Object());
    AddDashedRing(*made, kCursorColor, kCursorRadius);
    mark = made.Get();
    cursorMark_ = host::Ref<host::SceneObject>(mark);
  }
  mark->SetPosition(GetColumnPosition(column) + host::Vec3{0, kCursorLift, 0});
  mark->SetActive(true);
}

void GameManager::UseFieldCursor() {
  const int column = cursorColumn_;
  if (column < 0 || started || !map) return;
  for (const host::Ref<Unit>& u : units)
    if (u && u->column == column && u->team == placingTeam) {
      SetSelectUnit(u.Get());
      return;
    }
  if (spawningUnit < 0 || map->IsColumnBlocked(column) || !CheckEnoughMoneyForUnit(spawningUnit)) return;
  SpawnUnit(spawningUnit, column);
  if (HexColumn* c = map->GetColumAt(column)) UpdateColumnDropableStatus(*c);
}

}  // namespace game
