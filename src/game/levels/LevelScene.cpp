#include "game/levels/LevelScene.h"

#include <fmt/core.h>
#include <json/json.h>

#include <cmath>

#include "game/battle/GameManager.h"
#include "game/config/ColorText.h"
#include "game/map/LevelMap.h"
#include "game/units/Unit.h"
#include "platform/host/Assets.h"
#include "platform/host/Camera.h"
#include "platform/host/Log.h"
#include "platform/records/Json.h"
#include "platform/records/JsonReader.h"
#include "platform/records/ReadError.h"

namespace game {
namespace {

constexpr const char* kBuildList = "Scenes/Build.json";
constexpr const char* kTutorialTemplate = "UI/Tutorial";

int RingsOf(int columns) {
  int rings = 0;
  while (1 + 3 * (rings + 1) * (rings + 2) <= columns) ++rings;
  return rings + (1 + 3 * rings * (rings + 1) < columns ? 1 : 0);
}

}  // namespace

std::vector<std::string> LevelSceneFiles() {
  auto text = host::Assets::ReadText(kBuildList);
  if (!text) {
    host::Log::Error(std::string("no scene list at ") + kBuildList);
    return {};
  }
  try {
    auto names =
        records::FromJson<std::vector<std::string>>(*text, kBuildList).value_or(std::vector<std::string>{});
    std::vector<std::string> files;
    for (auto& n : names) files.push_back("Scenes/" + n);
    return files;
  } catch (const std::exception& e) {
    host::Log::Error(e.what());
    return {};
  }
}

void PlaceBattleCamera(host::SceneObject& camera, const CameraValues& values, int rings, float tileSize) {
  host::Quat rotation = host::Quat::Euler(values.pitch, values.yaw, 0);
  host::Vec3 target{values.target.x, 0, values.target.y};
  camera.SetRotation(rotation);
  camera.SetPosition(target - camera.Forward() * 40.0f);
  if (auto* cam = camera.GetComponent<host::Camera>())
    cam->orthographicSize =
        values.size > 0 ? values.size : (static_cast<float>(rings) * 0.85f + 0.9f) * tileSize;
}

bool BuildLevelScene(host::Runtime& runtime, const std::string& resourcePath) {
  auto text = host::Assets::ReadText(resourcePath);
  if (!text) {
    host::Log::Error("no level file " + resourcePath);
    return false;
  }
  std::vector<EnemyPlacement> enemies;
  ControllerValues controller;
  CameraValues cameraValues;
  LevelMap levelMap;
  try {
    records::JsonReader reader(*text, resourcePath);
    const Json::Value& root = reader.Root();
    if (!root.isObject() || !root.isMember("map")) throw records::ReadError(resourcePath, "map", "missing");
    levelMap = ParseLevelMap(root["map"], resourcePath);
    if (root.isMember("enemies")) reader.Read(root["enemies"], enemies);
    if (root.isMember("controller")) reader.Read(root["controller"], controller);
    if (root.isMember("camera")) reader.Read(root["camera"], cameraValues);
    for (size_t i = 0; i < enemies.size(); ++i) {
      int c = enemies[i].column;
      if (c < 0 || c >= static_cast<int>(levelMap.columns.size()))
        throw records::ReadError(resourcePath, fmt::format("enemies[{}].column", i),
                                 fmt::format("column {} is not on the map", c));
    }
  } catch (const std::exception& e) {
    host::Log::Error(e.what());
    return false;
  }

  auto cameraObj = runtime.CreateObject("BattleCamera");
  auto& cam = cameraObj->AddComponent<host::Camera>();
  cam.isMain = true;
  cam.order = 0;
  PlaceBattleCamera(*cameraObj, cameraValues, RingsOf(static_cast<int>(levelMap.columns.size())),
                    levelMap.tileSize);

  host::Ref<HexagonMap> map = BuildLevelMap(levelMap, nullptr);
  auto gmObj = runtime.CreateObject("GameManager");
  auto& gm = gmObj->AddComponent<GameManager>();
  gm.map = map;
  gm.unitPref.path = "Units/Unit";
  gm.uiRootPref.path = "UI/UIRoot";
  gm.columnColors.clear();
  for (auto& c : controller.columnColors) gm.columnColors.push_back(ColorOr(c, host::Color::White()));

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
  runtime.Instantiate(kTutorialTemplate);
  return true;
}

void AddScenes(host::Runtime& runtime, std::function<void(host::Runtime&)> buildBoot) {
  runtime.AddScene({"Boot", std::move(buildBoot)});
  for (const std::string& file : LevelSceneFiles())
    runtime.AddScene({file, [file](host::Runtime& r) { BuildLevelScene(r, file); }});
}

}  // namespace game
