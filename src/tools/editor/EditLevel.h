// A level as the editor holds it: the level file's map with its ground kinds kept by key (so a
// save writes the rows the designer reads), the enemies, the optional controller and camera
// members, and the level's entry of Configs/level.json. Reading and writing the level file's
// text live here; the writer keeps the shipped files' layout so a small edit is a small diff.
#pragma once

#include <json/json.h>

#include <optional>
#include <string>
#include <vector>

#include "game/config/LevelConfig.h"
#include "game/levels/LevelFile.h"
#include "game/map/LevelMap.h"

namespace game::editor {

struct GroundKind {
  std::string key;  // what a cell writes after its height: "g" in "0g"
  std::string visual;
  bool blocked = false;
  bool dropable = true;
  bool operator==(const GroundKind&) const = default;
};

struct EditColumn {
  int height = 0;
  std::string kind;  // a key of the level's kinds
  bool operator==(const EditColumn&) const = default;
};

struct EditEnemy {
  std::string unit;
  int column = 0;
  bool operator==(const EditEnemy&) const = default;
};

struct EditLevel {
  float tileSize = 1;
  float heightOffset = 0.4f;
  std::vector<GroundKind> kinds;    // by key, in the order a save writes them (sorted)
  std::vector<EditColumn> columns;  // in column-index order
  std::vector<EditEnemy> enemies;   // in the file's order, which is the battle's order too
  std::optional<std::vector<std::string>> columnColors;  // "controller" when the file has one
  std::optional<CameraValues> camera;                    // "camera" when set
  Json::Value cameraTouch;   // "camera"."touch" as written (null when absent): kept, not edited
  LevelConfig entry;         // budget and unit types on sale
  std::string header;        // the comment lines before the file's object, newlines included
  std::string kindsComment;  // comment lines written just before "kinds", unindented

  bool operator==(const EditLevel& o) const;

  const GroundKind* Kind(const std::string& key) const;
  int Rings() const;
  // The enemy standing on `column`, as an index into `enemies`; -1 when none.
  int EnemyAt(int column) const;
};

// Reads a level file's text (named `name` in errors) and the level's entry. Throws
// records::ReadError as the game's own reader does for a map that does not read.
EditLevel ReadEditLevel(const std::string& text, const std::string& name, const LevelConfig& entry);

// A new level: `rings` rings of flat grass, the far half not droppable, one enemy near the far
// edge (a level needs one), the budget and unit types given.
EditLevel NewEditLevel(int rings, const LevelConfig& entry);

// The level file's text in the shipped layout: the header, then "map" (tileSize,
// heightOffset, kinds one per line, the rows drawn as the hexagon seen from above), "enemies"
// one per line, then "controller" and "camera" when present.
std::string WriteLevelText(const EditLevel& level);

// The level's entry of Configs/level.json on one line, as the shipped list writes it; the par's
// share with LevelPar::DIGITS decimals.
std::string WriteLevelEntry(const LevelConfig& entry);

// What the game builds from: the map as columns with their kinds resolved, and the level file.
LevelMap ToLevelMap(const EditLevel& level);

}  // namespace game::editor
