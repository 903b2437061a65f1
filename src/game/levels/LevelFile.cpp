/*
 * Reads the list of level files and turns a level's text into a LevelFile, throwing a ReadError
 * that names the file and member at the first fault. The map is parsed first, because the default
 * pan rectangle, the enemies' columns and the camera's reach are all measured against it. The
 * remaining sections are then read over the defaults, and the checks that compare several values
 * run last. LevelSceneFiles is the exception to throwing: it logs the failure and returns an empty
 * list.
 */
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

// The camera's values and its "touch" section: one "camera" object of the file.
struct CameraSection {
  // The camera and touch values are separate members of LevelFile but share one object in the
  // file; the references let a read write straight into both.
  CameraValues& camera;
  touch::TouchValues& touch;
  template <class V>
  void describe(V& v) {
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
    v("camera", CameraSection{level.camera, level.touch});
  }
};

// What one touch value alone cannot say; each value's range stands beside it.
void CheckTouchValues(const touch::TouchValues& t, const std::string& file) {
  const std::string at = "camera.touch.";
  // Written as a negated >= so that a NaN fails as well; equal sizes pass.
  if (!(t.maxSize >= t.minSize)) throw records::ReadError(file, at + "maxSize", "below minSize");
  if (!(t.panMax.x >= t.panMin.x && t.panMax.y >= t.panMin.y))
    throw records::ReadError(file, at + "panMax", "below panMin");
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
  // For each column, the index of the enemy standing there, or -1. With enemies 0 and 2 both on
  // column 12, the error is raised at enemies[2].column and names enemies[0].
  std::vector<int> standing(level.map.columns.size(), -1);
  for (size_t i = 0; i < level.enemies.size(); ++i) {
    const std::string at = fmt::format("enemies[{}]", i);
    const EnemyPlacement& e = level.enemies[i];
    if (e.unit.empty()) throw records::ReadError(name, at + ".unit", "the name of a unit type is expected");
    int c = e.column;
    // The range is tested before the column is used as an index below.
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
      static_cast<float>(game::RingsOfColumns(static_cast<int>(level.map.columns.size())) + 1) *
      level.map.tileSize;
  const float view = c.size > 0 ? c.size : radius;
  // With 5 rings and a tile size of 1 the radius is 6. A size of 5.5 then allows a target up to 6
  // + 11 = 17 from the centre; size 0 uses the radius as the view and allows 18.
  if (std::hypot(c.target.x, c.target.y) > radius + 2 * view)
    fail("target", fmt::format("({}, {}) is so far off the map that the view shows none of it", c.target.x,
                               c.target.y));
}

}  // namespace

void ReadLevelSections(records::JsonReader& reader, LevelFile& level) {
  // The pan rectangle the file leaves out is that of the column centres, so the view centre
  // stays over the battlefield.
  game::HexagonMap geometry;
  geometry.tileSize = level.map.tileSize;
  host::Vec2 lo, hi;
  for (size_t i = 0; i < level.map.columns.size(); ++i) {
    host::Vec3 p = geometry.GetTilePosition(HexagonMap::GetTileByIndex(static_cast<int>(i)));
    // The first column seeds both corners, so the origin does not stretch the rectangle. World z
    // becomes the rectangle's y.
    lo = i == 0 ? host::Vec2{p.x, p.z} : host::Vec2{std::min(lo.x, p.x), std::min(lo.y, p.z)};
    hi = i == 0 ? host::Vec2{p.x, p.z} : host::Vec2{std::max(hi.x, p.x), std::max(hi.y, p.z)};
  }
  const Json::Value& touch = reader.Root()["camera"]["touch"];
  // Defaults go in before the read below, which overwrites them with what the file gives. Each
  // corner is defaulted by itself.
  if (!touch.isMember("panMin")) level.touch.panMin = lo;
  if (!touch.isMember("panMax")) level.touch.panMax = hi;
  reader.SetPathPrefix("");
  // LevelSections does not describe "map", so the reader is told here that the member is expected.
  reader.Know(reader.Root(), {"map"});
  LevelSections sections{level};
  reader.Read(reader.Root(), sections);
  // Runs on the merged values: if the columns end at x = 4 and the file gives only a panMin of x =
  // 5, the error names panMax although the file leaves it out.
  CheckTouchValues(level.touch, reader.TextName());
}

LevelFile ReadLevelText(const std::string& text, const std::string& name) {
  LevelFile level;
  records::JsonReader reader(text, name);
  const Json::Value& root = reader.Root();
  if (!root.isObject() || !root.isMember("map")) throw records::ReadError(name, "map", "missing");
  // The same reader serves the map and the other sections, so both report under one text name.
  level.map = ParseLevelMap(root["map"], name, &reader);
  ReadLevelSections(reader, level);
  // Must follow the map and the sections: it indexes the map's columns by the enemies' column
  // numbers.
  CheckEnemies(level, name);
  CheckCamera(level, name);
  return level;
}

}  // namespace game
