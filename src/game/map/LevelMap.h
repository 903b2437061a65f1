// A level's battlefield as a designer writes it: the "map" member of a level file (one JSON
// object per level; the other members belong to the rest of the level).
//
//   "map": {
//     "tileSize": 1,        // distance between adjacent column centres; required, 0.5 to 5
//     "heightOffset": 0.5,  // height of one step, -100 to 100; 5 when left out
//     "kinds": {            // the ground kinds the rows name, by key
//       "g": {"visual": "grass"},
//       "w": {"visual": "water", "blocked": true, "dropable": false}
//     },
//     "rows": [             // the hexagon seen from above, far (+z) side first, −x on the left
//       "   0g 0g 0g",
//       "  0g 1g 1g 0g",
//       " 0g 1g 2g 1g 0g",
//       "  0g 1g 1g 0g",
//       "   0w 0w 0w"
//     ]
//   }
//
// A map of R rings around its centre has 2R + 1 rows; the middle row runs through the centre
// and each row holds one cell fewer per row away from it. A cell is written "<height><kind>"
// (height a whole number from -1000 to 1000, kind a key of "kinds"); cells are separated by spaces and the
// indentation is only for the eye. "." leaves a cell out: only the last cells of the outer ring
// (in column order, counting from +x toward +z) may be left out. A kind is blocked false and
// dropable true unless it says otherwise.
#pragma once

#include <json/json.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/map/HexagonMap.h"
#include "platform/host/Handle.h"
#include "platform/host/SceneObject.h"
#include "platform/records/JsonReader.h"

namespace game {

// Rings around the centre a level map may have: every column distance on it (at most twice
// this) stays within the exact reach of the position search (its second, farther pass), and
// every path search on it within its expansions (721 columns of 1000).
constexpr int LEVEL_MAP_MAX_RINGS = 15;
// Bounds on a map's sizes. A unit stands about one world unit tall and walks at a speed in
// world units, so a tile far from 1 makes a field units overlap on or take minutes to cross;
// the height bounds keep positions and path lengths precise (a path search needs distances
// that differ).
constexpr float LEVEL_MAP_MIN_TILE_SIZE = 0.5f;
constexpr float LEVEL_MAP_MAX_TILE_SIZE = 5;
constexpr float LEVEL_MAP_MAX_HEIGHT_OFFSET = 100;
constexpr int LEVEL_MAP_MAX_HEIGHT = 1000;

struct LevelMapColumn {
  int height = 0;
  bool blocked = false;
  bool dropable = true;
  std::string visualName;
};

struct LevelMap {
  float tileSize = 0;
  float heightOffset = 5;
  std::vector<LevelMapColumn> columns;  // in column-index order
};

// Reads the "map" member of the level text `fileName`. Throws records::ReadError naming the
// text, the member and, for a cell, its row, cell and column index. `reader`, when given, is
// the one the tree comes from: it learns the members the map has, for `check` to tell the
// unknown ones.
LevelMap ParseLevelMap(const Json::Value& map, const std::string& fileName,
                       records::JsonReader* reader = nullptr);

// Creates the map object under `parent` (none: top level; it must stand at the world origin)
// with the columns as children in column-index order, laid out, each with its visual and a
// collider for taps. The map numbers them and finds their neighbours on its first frame.
host::Ref<HexagonMap> BuildLevelMap(const LevelMap& map, host::SceneObject* parent);

// Both of the above; nothing is created when the member does not read.
host::Ref<HexagonMap> ReadLevelMap(const Json::Value& map, const std::string& fileName,
                                   host::SceneObject* parent);

// The map of the level file at a resource path ("Scenes/level01.json"); none, with the error in
// the log, when the file is missing or does not read.
host::Ref<HexagonMap> LoadLevelMapFile(std::string_view resourcePath, host::SceneObject* parent);

}  // namespace game
