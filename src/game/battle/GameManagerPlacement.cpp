// Placement: arming a unit type, buying and placing units, selecting and recalling them, the
// column tints, and the camera focus.
#include <algorithm>
#include <cmath>

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/levels/CameraFraming.h"
#include "game/map/HexagonMap.h"
#include "game/ui/GUIManager.h"
#include "game/units/Unit.h"
#include "platform/host/Layers.h"
#include "platform/host/Log.h"
#include "platform/host/PortableMath.h"
#include "platform/host/Runtime.h"
#include "platform/host/Tween.h"

namespace game {

void GameManager::SetSpawningUnit(int index) {
  spawningUnit = index;
  UpdateDropableColumns();
}

void GameManager::UpdateDropableColumns() {
  if (!map) return;
  for (int i = 0; HexColumn* c = map->GetColumAt(i); ++i) UpdateColumnDropableStatus(*c);
}

void GameManager::UpdateColumnDropableStatus(HexColumn& column) {
  auto tint = [&](size_t i) { return i < columnColors.size() ? columnColors[i] : host::Color::White(); };
  column.SetColor(!map->IsColumnBlocked(column.index) && column.dropable ? tint(0) : tint(1));
}

Unit* GameManager::SpawnUnit(int index, int column) {
  const std::string& name = unitNames[static_cast<size_t>(index)];
  const UnitConfig& record = ConfigsManager::units().at(name);
  auto obj = GetRuntime().Instantiate(unitPref.path, &Object());
  Unit* unit = obj ? obj->GetComponent<Unit>() : nullptr;
  if (!unit) {
    host::Log::Error("the unit template \"" + unitPref.path + "\" does not make a unit");
    if (obj) GetRuntime().DestroyImmediate(*obj);
    return nullptr;
  }
  if (!freePlacement) money -= record.cost;
  unit->unitName = name;
  obj->SetPosition(GetUnitPosition(column));
  unit->column = column;
  unit->team = placingTeam;
  if (placingTeam == TeamEnum::Enemy) {
    // As a level places its enemies: facing the player's side; the unit blocks its column on
    // its first frame.
    obj->SetName(name);
    obj->SetForward({0, 0, -1});
  } else {
    AddMapBlock(column);
  }
  OnMoneyChanged.Raise();
  SetSelectUnit(unit);
  units.emplace_back(unit);
  OnUnitSpawned.Raise(unit);
  return unit;
}

void GameManager::RecallUnit() {
  Unit* unit = selectedUnit.Get();
  if (!unit) return;
  if (!freePlacement) money += unit->GetCost();
  OnMoneyChanged.Raise();
  RemoveMapBlock(unit->column);
  std::erase_if(units, [&](const host::Ref<Unit>& u) { return u.Get() == unit; });
  const int column = unit->column;
  // The unit's memory stays readable until the end of the frame, for the listeners below.
  GetRuntime().DestroyImmediate(unit->Object());
  OnUnitDespawned.Raise(unit);
  if (map)
    if (HexColumn* c = map->GetColumAt(column)) UpdateColumnDropableStatus(*c);
  selectedUnit.Reset();
  OnUnitSelected.Raise();
}

void GameManager::RecallAllUnits() {
  if (started) return;
  // From the last placed: each recall refunds, frees the column and tells the screen. A unit
  // that may not be selected (the other side's, in a sandbox) stays.
  const std::vector<host::Ref<Unit>> placed = units;
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    Unit* unit = it->Get();
    if (!unit) continue;
    SetSelectUnit(unit);
    if (selectedUnit.Get() == unit) RecallUnit();
  }
  std::erase_if(units, [](const host::Ref<Unit>& u) { return !u; });
}

void GameManager::PlaceArmy(const std::vector<KeptUnit>& army) {
  if (started || !map) return;
  for (const KeptUnit& kept : army) {
    auto type = std::find(unitNames.begin(), unitNames.end(), kept.unitName);
    if (type == unitNames.end() || !map->GetColumAt(kept.column) || map->IsColumnBlocked(kept.column))
      continue;
    const int index = static_cast<int>(type - unitNames.begin());
    if (CheckEnoughMoneyForUnit(index)) SpawnUnit(index, kept.column);
  }
  SetSelectUnit(nullptr);
}

host::Routine GameManager::PlaceKeptArmy(std::vector<KeptUnit> army) {
  // The level's enemies count themselves onto their columns on their first frames, after ours.
  co_await host::NextFrame();
  PlaceArmy(army);
}

std::vector<KeptUnit> GameManager::PlacedArmy() const {
  std::vector<KeptUnit> army;
  for (const host::Ref<Unit>& u : units)
    if (u && u->team == TeamEnum::Ally) army.push_back({u->unitName, u->column});
  return army;
}

std::vector<KeptUnit> GameManager::ArmyToKeep() const {
  return started ? startArmy_ : PlacedArmy();
}

void GameManager::SetSelectUnit(Unit* unit) {
  if (started || (unit && unit->team != placingTeam)) return;
  if (Unit* old = selectedUnit.Get()) old->SetColor(host::Color::White());
  selectedUnit = host::Ref<Unit>(unit);
  if (unit) unit->SetColor(host::Color::Red());
  OnUnitSelected.Raise();
}

bool GameManager::CheckEnoughMoneyForUnit(int unitIndex) const {
  if (freePlacement) return true;
  return money >= ConfigsManager::units().at(unitNames[static_cast<size_t>(unitIndex)]).cost;
}

bool GameManager::CheckEnoughMoneyForAnyUnit() const {
  for (int i = 0; i < static_cast<int>(unitNames.size()); ++i)
    if (CheckEnoughMoneyForUnit(i)) return true;
  return false;
}

void GameManager::TweenCameraFocusToPoint(host::Vec3 pos1, float zoomSize) {
  host::Camera* cam = GetRuntime().MainCamera();
  if (!cam) return;
  // Sizes are framed for a landscape window; a narrow one widens them as it widens the field.
  zoomSize *= NarrowWindowZoom(GetRuntime().Screen());
  host::SceneObject& camObj = cam->Object();
  const float oldSize = cam->orthographicSize;
  cam->orthographicSize = zoomSize;
  // The pitch is how far the camera looks down.
  const float pitch = host::Asin(std::clamp(-camObj.Forward().y, -1.0f, 1.0f));
  const float depth = (camObj.Position().y - pos1.y) / host::Sin(pitch);
  const auto& screen = GetRuntime().Screen();
  host::Vec3 p = cam->ScreenToWorld({screen.width * 0.5f, screen.height * 0.5f, depth});
  host::Vec3 offset = p - pos1;
  host::Vec3 goal = camObj.Position() - host::Vec3{offset.x, 0, offset.z};
  cam->orthographicSize = oldSize;
  host::TweenOrthoSize::Begin(camObj, 0.2f, zoomSize);
  host::TweenPosition::Begin(camObj, 0.2f, goal, true);
}

void GameManager::OnDragStart(host::Vec3 /*pos*/, bool /*isLongTap*/) {
  dragging = true;
  dragStartFrame_ = GetRuntime().GetTime().frameCount;
}

// A tap is a press and release without a drag in between (the touch input, which ticks first,
// tells a drag). A press on the interface switches the touch input off until its release, so
// the camera keeps still under a finger on a button, and that release touches nothing on the
// battlefield, wherever it ends. A release switches the touch input back on, also after the
// tutorial switched it off: that release only does that. A quick click comes as a press and its
// release in one frame; the release is handled there too, or the next tap would only switch
// the touch input back on.
void GameManager::HandleTaps() {
  const host::InputSnapshot& in = GetRuntime().Input();
  if (in.pointerDown) {
    GUIManager* gui = GUIManager::instance.Get();
    pressOnInterface_ = gui && gui->CheckUIRaycast();
    if (pressOnInterface_) {
      if (touch::TouchInputController* tic = touchInputController.Get()) tic->SetEnabled(false);
      if (in.pointerHeld) return;
    }
    // Two fingers down in one frame make a pinch before this reads the press.
    if (dragStartFrame_ != GetRuntime().GetTime().frameCount) dragging = false;
  }
  if (!in.pointerUp) return;
  touch::TouchInputController* tic = touchInputController.Get();
  // Checked apart from the switch: the tutorial may turn it back on while a finger still rests
  // on a button. Once the battle runs, taps buy and select nothing.
  const bool tap = !pressOnInterface_ && !dragging && (!tic || tic->Enabled()) && !started;
  pressOnInterface_ = false;
  if (tap) TapBattlefield(in.pointerPosition);
  // Listeners of a placement may have taken the controller with them.
  if (touch::TouchInputController* after = touchInputController.Get()) after->SetEnabled(true);
}

void GameManager::TapBattlefield(host::Vec2 screen) {
  host::Camera* cam = GetRuntime().MainCamera();
  if (!cam || !map) return;
  auto hit = GetRuntime().Raycast(cam->ScreenPointToRay(screen), 1000, host::Layers::World);
  host::Collider* collider = hit ? hit->collider.Get() : nullptr;
  if (!collider) return;
  host::SceneObject& obj = collider->Object();
  if (HexColumn* column = obj.GetComponent<HexColumn>()) {
    const int index = column->index;
    if (spawningUnit == -1) {
      InspectEnemy(EnemyOn(index));
      return;
    }
    if (map->IsColumnBlocked(index)) {
      Unit* standing = nullptr;
      for (const host::Ref<Unit>& u : units)
        if (u && u->column == index) {
          standing = u.Get();
          break;
        }
      host::Ref<Unit> enemy(EnemyOn(index));
      SetSelectUnit(standing);
      InspectEnemy(enemy.Get());
      return;
    }
    if (!CheckEnoughMoneyForUnit(spawningUnit)) return;
    host::Ref<HexColumn> tapped(column);
    SpawnUnit(spawningUnit, index);
    if (tapped) UpdateColumnDropableStatus(*tapped);
    return;
  }
  if (Unit* unit = obj.GetComponent<Unit>()) {
    host::Ref<Unit> tapped(unit);
    SetSelectUnit(unit);
    if (tapped && tapped->team == TeamEnum::Enemy) InspectEnemy(tapped.Get());
  }
}

Unit* GameManager::EnemyOn(int column) const {
  if (started || freePlacement || placingTeam != TeamEnum::Ally) return nullptr;
  for (Unit* u : UnitsInScene())
    if (u->team == TeamEnum::Enemy && u->column == column) return u;
  return nullptr;
}

void GameManager::InspectEnemy(Unit* unit) {
  // The sandbox places both sides: there a tap on the other side's unit is a placement matter.
  if (!unit || started || freePlacement || placingTeam != TeamEnum::Ally || unit->team != TeamEnum::Enemy)
    return;
  OnEnemyTapped.Raise(unit);
}

}  // namespace game
