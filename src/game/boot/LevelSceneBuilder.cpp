#include "game/boot/LevelSceneBuilder.h"

#include "game/battle/GameManager.h"
#include "game/config/ColorText.h"
#include "game/levels/BattleCameraFraming.h"
#include "game/levels/CameraFraming.h"
#include "game/map/HexagonMap.h"
#include "game/map/MapCells.h"
#include "game/units/Unit.h"
#include "platform/host/Assets.h"
#include "platform/host/Camera.h"
#include "platform/host/Layers.h"
#include "platform/host/Log.h"
#include "platform/touch/TouchInputController.h"

namespace game {
namespace {

constexpr const char* kTutorialTemplate = "UI/Tutorial";

}  // namespace

bool BuildLevelScene(host::Runtime& runtime, const std::string& resourcePath) {
  auto text = host::Assets::ReadText(resourcePath);
  if (!text) {
    host::Log::Error("no level file " + resourcePath);
    return false;
  }
  LevelFile level;
  try {
    level = ReadLevelText(*text, resourcePath);
  } catch (const std::exception& e) {
    host::Log::Error(e.what());
    return false;
  }
  BuildLevelScene(runtime, level, true);
  return true;
}

void BuildLevelScene(host::Runtime& runtime, const LevelFile& level, bool withTutorial) {
  const std::vector<EnemyPlacement>& enemies = level.enemies;
  const ControllerValues& controller = level.controller;
  const CameraValues& cameraValues = level.camera;
  const LevelMap& levelMap = level.map;

  auto cameraObj = runtime.CreateObject("BattleCamera");
  auto& cam = cameraObj->AddComponent<host::Camera>();
  cam.isMain = true;
  cam.order = 0;
  // The interface has its own camera; seen from here too it would be drawn and hit twice.
  cam.cullingMask = host::Layers::World;
  PlaceBattleCamera(*cameraObj, cameraValues, RingsOfColumns(static_cast<int>(levelMap.columns.size())),
                    levelMap.tileSize);

  // Before the controller, so a release that ends a drag is known as one when the battle reads it.
  auto touchObj = runtime.CreateObject("TouchInput");
  auto& touchInput = touchObj->AddComponent<touch::TouchInputController>();
  static_cast<touch::TouchValues&>(touchInput) = level.touch;
  touchInput.camera = host::Ref<host::Camera>(&cam);

  host::Ref<HexagonMap> map = BuildLevelMap(levelMap, nullptr);
  // After the map, so it frames laid-out columns; before the controller and the tutorial, whose
  // first frames see the framed camera.
  auto& framing = cameraObj->AddComponent<BattleCameraFraming>();
  framing.values = cameraValues;
  framing.touch = level.touch;
  framing.map = map;
  framing.touchInput = host::Ref<touch::TouchInputController>(&touchInput);
  auto gmObj = runtime.CreateObject("GameManager");
  auto& gm = gmObj->AddComponent<GameManager>();
  gm.map = map;
  gm.touchInputController = host::Ref<touch::TouchInputController>(&touchInput);
  gm.unitPref.path = "Units/Unit";
  gm.uiRootPref.path = "UI/UIRoot";
  gm.columnColors.clear();
  for (const ColorText& c : controller.columnColors) gm.columnColors.push_back(c.color);

  for (const EnemyPlacement& e : enemies) {
    auto obj = runtime.Instantiate("Units/Unit", gmObj.Get());
    if (!obj) {
      host::Log::Error("no unit template Units/Unit");
      break;
    }
    auto* unit = obj->GetComponent<Unit>();
    unit->team = TeamEnum::Enemy;
    unit->unitName = e.unit;
    const LevelMapColumn& c = levelMap.columns[static_cast<size_t>(e.column)];
    host::Vec3 p = map->GetTilePosition(HexagonMap::GetTileByIndex(e.column));
    obj->SetName(e.unit);
    obj->SetPosition(
        {p.x, levelMap.heightOffset * static_cast<float>(c.height) + GameManager::UNIT_POS_Y, p.z});
    // Enemies face the player's side of the field.
    obj->SetForward({0, 0, -1});
  }
  // Every level carries the tutorial runner; once the tutorial is over it switches itself off.
  if (withTutorial) runtime.Instantiate(kTutorialTemplate);
}

void AddScenes(host::Runtime& runtime, std::function<void(host::Runtime&)> buildBoot) {
  runtime.AddScene({"Boot", std::move(buildBoot)});
  for (const std::string& file : LevelSceneFiles())
    runtime.AddScene({file, [file](host::Runtime& r) { BuildLevelScene(r, file); }});
}

}  // namespace game
