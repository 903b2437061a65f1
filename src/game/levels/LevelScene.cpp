/*
 * Turns level files into playable scenes. The build list gives one scene per file, and a scene's
 * file is read when that scene is built, not when it is added. The text becomes a LevelFile in a
 * fixed order: the map first, then the other sections, whose pan defaults come from the map, then
 * the checks of enemies and camera against it. Reading and checking signal trouble with
 * exceptions, which the overload taking a path turns into a log line before it creates any object.
 * The overload taking a LevelFile then makes the camera, the touch input, the map and the battle
 * controller, and puts the enemies under the controller.
 */
#include "game/levels/LevelScene.h"

#include <fmt/core.h>
#include <json/json.h>

#include <algorithm>
#include <cmath>

#include "game/battle/GameManager.h"
#include "game/config/ColorText.h"
#include "game/map/HexagonMap.h"
#include "game/map/LevelMap.h"
#include "game/units/Unit.h"
#include "platform/host/Assets.h"
#include "platform/host/Camera.h"
#include "platform/host/Layers.h"
#include "platform/host/Log.h"
#include "platform/records/Json.h"
#include "platform/records/JsonReader.h"
#include "platform/records/ReadError.h"
#include "platform/touch/TouchInputController.h"

namespace game {
namespace {

constexpr const char* kBuildList = "Scenes/Build.json";
constexpr const char* kTutorialTemplate = "UI/Tutorial";

// The camera's values and its "touch" section: one "camera" object of the file.
struct CameraSection {
  CameraValues& camera;
  touch::TouchValues& touch;
  template <class V>
  void describe(V& v) {
    // Called directly rather than through v, so the camera's own members and "touch" are members
    // of the same JSON object.
    camera.describe(v);
    v("touch", touch);
  }
};

// The members of a level file besides "map", which its own reader takes apart.
struct LevelSections {
  LevelFile& level;
  template <class V>
  void describe(V& v) {
    v("enemies", level.enemies);
    v("controller", level.controller);
    // The temporary holds references, so what is read through it lands in `level` itself.
    v("camera", CameraSection{level.camera, level.touch});
  }
};

// What one touch value alone cannot say; each value's range stands beside it.
void CheckTouchValues(const touch::TouchValues& t, const std::string& file) {
  const std::string at = "camera.touch.";
  // Written as a negated >= so that a NaN fails too; equal limits pass.
  if (!(t.maxSize >= t.minSize)) throw records::ReadError(file, at + "maxSize", "below minSize");
  if (!(t.panMax.x >= t.panMin.x && t.panMax.y >= t.panMin.y))
    throw records::ReadError(file, at + "panMax", "below panMin");
}

// The number of rings needed to hold `columns` cells, a partly filled outer ring counting as one.
// Rings 0 to n hold 1 + 3n(n + 1) cells: 7 columns give 1 ring, 8 give 2, 19 give 2; 0 or 1 column
// gives 0.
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
  // A list that does not read ends in the log with no levels, so AddScenes still adds the boot
  // scene. The order of the names is kept, as it decides each level's build index.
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

float NarrowWindowZoom(const host::ScreenSize& screen) {
  // About the width of a field over the height of the view the designer frames it in.
  constexpr float kFieldAspect = 1.07f;
  // A window without an area has no aspect to divide by, so the view stays as designed.
  if (screen.width <= 0 || screen.height <= 0) return 1;
  const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  // A window of 1080 by 2160 has aspect 0.5, so the view grows by 1.07 / 0.5 = 2.14; from 1.07 up
  // nothing changes.
  return aspect < kFieldAspect ? kFieldAspect / aspect : 1;
}

void PlaceBattleCamera(host::SceneObject& camera, const CameraValues& values, int rings, float tileSize) {
  host::Quat rotation = host::Quat::Euler(values.pitch, values.yaw, 0);
  host::Vec3 target{values.target.x, 0, values.target.y};
  // The rotation must be set before Forward() is read. The camera then stands 40 units back along
  // its view, which keeps the target in the centre; with an orthographic view that distance does
  // not change how large things look.
  camera.SetRotation(rotation);
  camera.SetPosition(target - camera.Forward() * 40.0f);
  // A size of 0 is fitted to the map: 2 rings at tile size 1 give 2 * 0.85 + 0.9 = 2.6. An object
  // without a camera component is only moved and turned.
  if (auto* cam = camera.GetComponent<host::Camera>())
    cam->orthographicSize =
        values.size > 0 ? values.size : (static_cast<float>(rings) * 0.85f + 0.9f) * tileSize;
}

namespace {

void CheckEnemies(const LevelFile& level, const std::string& name) {
  if (level.enemies.empty()) throw records::ReadError(name, "enemies", "a level needs at least one enemy");
  // For each column the index of the enemy standing there, -1 while it is free, so the error for a
  // shared column can name the earlier enemy.
  std::vector<int> standing(level.map.columns.size(), -1);
  for (size_t i = 0; i < level.enemies.size(); ++i) {
    const std::string at = fmt::format("enemies[{}]", i);
    const EnemyPlacement& e = level.enemies[i];
    if (e.unit.empty()) throw records::ReadError(name, at + ".unit", "the name of a unit type is expected");
    int c = e.column;
    // Must come before the column is used as an index, here and in BuildLevelScene.
    if (c < 0 || c >= static_cast<int>(level.map.columns.size()))
      throw records::ReadError(name, at + ".column", fmt::format("column {} is not on the map", c));
    const LevelMapColumn& column = level.map.columns[static_cast<size_t>(c)];
    if (column.blocked)
      throw records::ReadError(
          name, at + ".column",
          fmt::format("column {} is blocked ({}): no unit can stand there", c, column.visualName));
    int& other = standing[static_cast<size_t>(c)];
    if (other >= 0)
      throw records::ReadError(name, at + ".column",
                               fmt::format("column {} already holds enemies[{}]", c, other));
    other = static_cast<int>(i);
  }
}

void CheckCamera(const LevelFile& level, const std::string& name) {
  const CameraValues& c = level.camera;
  auto fail = [&](const char* member, const std::string& problem) {
    throw records::ReadError(name, std::string("camera.") + member, problem);
  };
  // The map's radius plus what the view reaches on either side of its centre.
  const float radius =
      static_cast<float>(RingsOf(static_cast<int>(level.map.columns.size())) + 1) * level.map.tileSize;
  const float view = c.size > 0 ? c.size : radius;
  // With 7 columns at tile size 1 and size 0, radius and view are both 2, so a target up to 6 from
  // the centre passes. Yaw and window shape are not considered; this is a rough bound.
  if (std::hypot(c.target.x, c.target.y) > radius + 2 * view)
    fail("target", fmt::format("({}, {}) is so far off the map that the view shows none of it", c.target.x,
                               c.target.y));
}

}  // namespace

// Needs level.map filled in, since the default pan rectangle is computed from its tile size and
// column count.
void ReadLevelSections(records::JsonReader& reader, LevelFile& level) {
  // The pan rectangle the file leaves out is that of the column centres, so the view centre
  // stays over the battlefield.
  HexagonMap geometry;
  // The cell positions need only the tile size, so a bare HexagonMap with no columns or scene
  // object serves here.
  geometry.tileSize = level.map.tileSize;
  host::Vec2 lo, hi;
  for (size_t i = 0; i < level.map.columns.size(); ++i) {
    host::Vec3 p = geometry.GetTilePosition(HexagonMap::GetTileByIndex(static_cast<int>(i)));
    // The first column sets both corners, so the rectangle does not depend on their initial
    // values. Seven columns at tile size 1 give x from -1 to 1 and z from about -0.87 to 0.87.
    lo = i == 0 ? host::Vec2{p.x, p.z} : host::Vec2{std::min(lo.x, p.x), std::min(lo.y, p.z)};
    hi = i == 0 ? host::Vec2{p.x, p.z} : host::Vec2{std::max(hi.x, p.x), std::max(hi.y, p.z)};
  }
  const Json::Value& touch = reader.Root()["camera"]["touch"];
  // Each corner is defaulted on its own and before the sections are read, so a file may give just
  // one of them.
  if (!touch.isMember("panMin")) level.touch.panMin = lo;
  if (!touch.isMember("panMax")) level.touch.panMax = hi;
  // ParseLevelMap has used this same reader; from here on, error paths start at the top of the
  // file.
  reader.SetPathPrefix("");
  // LevelSections does not describe "map", so the reader is told of that member separately.
  reader.Know(reader.Root(), {"map"});
  LevelSections sections{level};
  reader.Read(reader.Root(), sections);
  // Runs after defaults and file values are merged, so a lone panMax is compared with the panMin
  // taken from the map.
  CheckTouchValues(level.touch, reader.TextName());
}

LevelFile ReadLevelText(const std::string& text, const std::string& name) {
  LevelFile level;
  records::JsonReader reader(text, name);
  const Json::Value& root = reader.Root();
  if (!root.isObject() || !root.isMember("map")) throw records::ReadError(name, "map", "missing");
  level.map = ParseLevelMap(root["map"], name, &reader);
  ReadLevelSections(reader, level);
  CheckEnemies(level, name);
  CheckCamera(level, name);
  return level;
}

bool BuildLevelScene(host::Runtime& runtime, const std::string& resourcePath) {
  auto text = host::Assets::ReadText(resourcePath);
  if (!text) {
    host::Log::Error("no level file " + resourcePath);
    return false;
  }
  LevelFile level;
  try {
    // The whole file is read and checked before anything is built, so a failure leaves no
    // half-made level in the scene.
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
  PlaceBattleCamera(*cameraObj, cameraValues, RingsOf(static_cast<int>(levelMap.columns.size())),
                    levelMap.tileSize);
  // Applied to the camera size and both zoom limits alike, so the view keeps its place within its
  // range: with a factor of 2, size 5.5 in 2 to 8 becomes 11 in 4 to 16.
  const float widen = NarrowWindowZoom(runtime.Screen());
  cam.orthographicSize *= widen;

  // Before the controller, so a release that ends a drag is known as one when the battle reads it.
  auto touchObj = runtime.CreateObject("TouchInput");
  auto& touchInput = touchObj->AddComponent<touch::TouchInputController>();
  // Assigns only the TouchValues base of the controller, so its other members, such as the camera,
  // are left alone and set separately.
  static_cast<touch::TouchValues&>(touchInput) = level.touch;
  touchInput.minSize *= widen;
  touchInput.maxSize *= widen;
  touchInput.camera = host::Ref<host::Camera>(&cam);

  host::Ref<HexagonMap> map = BuildLevelMap(levelMap, nullptr);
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
    // Without the template no enemy can be made, so the loop stops after one log line instead of
    // repeating it per enemy.
    if (!obj) {
      host::Log::Error("no unit template Units/Unit");
      break;
    }
    auto* unit = obj->GetComponent<Unit>();
    unit->team = TeamEnum::Enemy;
    unit->unitName = e.unit;
    // Unchecked here: a caller passing its own LevelFile must have enemy columns that lie on the
    // map.
    const LevelMapColumn& c = levelMap.columns[static_cast<size_t>(e.column)];
    host::Vec3 p = map->GetTilePosition(HexagonMap::GetTileByIndex(e.column));
    obj->SetName(e.unit);
    // Stands the unit on the column's top: with a height offset of 0.5, height 2 adds 1 to
    // UNIT_POS_Y.
    obj->SetPosition(
        {p.x, levelMap.heightOffset * static_cast<float>(c.height) + GameManager::UNIT_POS_Y, p.z});
    // Enemies face the player's side of the field.
    obj->SetForward({0, 0, -1});
  }
  // Every level carries the tutorial runner; once the tutorial is over it switches itself off.
  if (withTutorial) runtime.Instantiate(kTutorialTemplate);
}

void AddScenes(host::Runtime& runtime, std::function<void(host::Runtime&)> buildBoot) {
  // Added first so that it gets index 0 and the level files follow from 1.
  runtime.AddScene({"Boot", std::move(buildBoot)});
  // The path is captured by value because the list it comes from is gone by the time the scene is
  // built.
  for (const std::string& file : LevelSceneFiles())
    runtime.AddScene({file, [file](host::Runtime& r) { BuildLevelScene(r, file); }});
}

}  // namespace game
