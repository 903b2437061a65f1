#include "game/levels/LevelFile.h"

#include <fmt/core.h>
#include <json/json.h>

#include <algorithm>
#include <cmath>

#include "game/map/HexagonMap.h"
#include "game/map/LevelMap.h"
#include "game/map/MapCells.h"
#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/records/Json.h"
#include "platform/records/JsonReader.h"
#include "platform/records/ReadError.h"
#include "platform/touch/TouchInputController.h"

namespace game {
namespace {

constexpr const char* kBuildList = "Scenes/Build.json";

// The level file's "camera": {"touch": {...}}, read straight into the controller so that an
// error names the member as the file writes it.
struct TouchSection {
  touch::TouchValues& controller;
  template <class V>
  void describe(V& v) {
    v("touch", controller);
  }
};
struct CameraTouchSection {
  TouchSection camera;
  template <class V>
  void describe(V& v) {
    v("camera", camera);
  }
};

void CheckTouchValues(const touch::TouchValues& t, const std::string& file) {
  const std::string at = "camera.touch.";
  if (!(t.minSize > 0)) throw records::ReadError(file, at + "minSize", "a size above 0 is expected");
  if (!(t.maxSize >= t.minSize)) throw records::ReadError(file, at + "maxSize", "below minSize");
  if (!(t.zoomSpeed >= 0))
    throw records::ReadError(file, at + "zoomSpeed", "a speed of 0 or more is expected");
  if (!(t.dragThreshold >= 0))
    throw records::ReadError(file, at + "dragThreshold", "a distance of 0 or more is expected");
  if (!(t.longTapTime >= 0))
    throw records::ReadError(file, at + "longTapTime", "a time of 0 or more is expected");
  if (!(t.panMax.x >= t.panMin.x && t.panMax.y >= t.panMin.y))
    throw records::ReadError(file, at + "panMax", "below panMin");
}

// Reads the touch values; the pan rectangle the level leaves out is that of the column centres,
// so the view centre stays over the battlefield.
void ReadTouchValues(records::JsonReader& reader, const LevelMap& levelMap, touch::TouchValues& out,
                     const std::string& file) {
  const Json::Value& section = reader.Root()["camera"]["touch"];
  HexagonMap geometry;
  geometry.tileSize = levelMap.tileSize;
  host::Vec2 lo, hi;
  for (size_t i = 0; i < levelMap.columns.size(); ++i) {
    host::Vec3 p = geometry.GetTilePosition(HexagonMap::GetTileByIndex(static_cast<int>(i)));
    lo = i == 0 ? host::Vec2{p.x, p.z} : host::Vec2{std::min(lo.x, p.x), std::min(lo.y, p.z)};
    hi = i == 0 ? host::Vec2{p.x, p.z} : host::Vec2{std::max(hi.x, p.x), std::max(hi.y, p.z)};
  }
  if (!section.isMember("panMin")) out.panMin = lo;
  if (!section.isMember("panMax")) out.panMax = hi;
  CameraTouchSection whole{{out}};
  reader.Read(reader.Root(), whole);
  CheckTouchValues(out, file);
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

namespace {

void CheckEnemies(const LevelFile& level, const std::string& name) {
  if (level.enemies.empty()) throw records::ReadError(name, "enemies", "a level needs at least one enemy");
  std::vector<int> standing(level.map.columns.size(), -1);
  for (size_t i = 0; i < level.enemies.size(); ++i) {
    const std::string at = fmt::format("enemies[{}]", i);
    const EnemyPlacement& e = level.enemies[i];
    if (e.unit.empty()) throw records::ReadError(name, at + ".unit", "the name of a unit type is expected");
    int c = e.column;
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
  for (auto [member, value] :
       {std::pair{"pitch", c.pitch}, std::pair{"yaw", c.yaw}, std::pair{"size", c.size},
        std::pair{"target.x", c.target.x}, std::pair{"target.y", c.target.y}})
    if (!std::isfinite(value)) fail(member, "a number is expected");
  if (!(c.pitch > 0 && c.pitch <= 90))
    fail("pitch", fmt::format("{}: the camera must look down on the field (above 0, at most 90)", c.pitch));
  if (c.size < 0) fail("size", fmt::format("{}: 0 (fit the map) or more is expected", c.size));
  // The map's radius plus what the view reaches on either side of its centre.
  const float radius =
      static_cast<float>(RingsOfColumns(static_cast<int>(level.map.columns.size())) + 1) * level.map.tileSize;
  const float view = c.size > 0 ? c.size : radius;
  if (std::hypot(c.target.x, c.target.y) > radius + 2 * view)
    fail("target", fmt::format("({}, {}) is so far off the map that the view shows none of it", c.target.x,
                               c.target.y));
}

}  // namespace

LevelFile ReadLevelText(const std::string& text, const std::string& name) {
  LevelFile level;
  records::JsonReader reader(text, name);
  const Json::Value& root = reader.Root();
  if (!root.isObject() || !root.isMember("map")) throw records::ReadError(name, "map", "missing");
  level.map = ParseLevelMap(root["map"], name);
  if (root.isMember("enemies")) reader.Read(root["enemies"], level.enemies);
  if (root.isMember("controller")) reader.Read(root["controller"], level.controller);
  if (root.isMember("camera")) reader.Read(root["camera"], level.camera);
  ReadTouchValues(reader, level.map, level.touch, name);
  CheckEnemies(level, name);
  CheckCamera(level, name);
  return level;
}

}  // namespace game
