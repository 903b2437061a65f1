// Level files: one JSON file per level under assets/Scenes/, listed in build order in
// assets/Scenes/Build.json. A level file holds the map (see game/map/LevelMap.h), the enemy
// army placed under the battle controller, the controller's designer values and the camera:
//
//   {
//     "map": { ... },
//     "enemies": [ {"unit": "Swordsman", "column": 12}, ... ],
//     "controller": { "columnColors": ["#8bc34acc", "#e57373cc"] },
//     "camera": { "pitch": 52, "yaw": 0, "size": 5.5, "target": {"x": 0, "y": 0},
//                 "touch": { "minSize": 2, "maxSize": 8, "zoomSpeed": 0.1, "dragThreshold": 10,
//                            "longTapTime": 0.5, "panMin": {"x": -3, "y": -3}, "panMax": {"x": 3, "y": 3} } }
//   }
//
// Every member but "map" may be left out. "touch" sets the touch-input controller (see
// platform/touch/TouchInputController.h); its pan rectangle (x, z) defaults to that of the column
// centres.
#pragma once

#include <string>
#include <vector>

#include "game/config/ColorText.h"
#include "game/map/LevelMap.h"
#include "platform/host/Math.h"
#include "platform/records/JsonReader.h"
#include "platform/touch/TouchInputController.h"

namespace game {

struct EnemyPlacement {
  std::string unit;
  int column = 0;

  template <class V>
  void describe(V& v) {
    v("unit", unit);
    v("column", column);
  }
};

struct ControllerValues {
  std::vector<ColorText> columnColors{"#9ccc65d9", "#e57373d9"};

  template <class V>
  void describe(V& v) {
    v("columnColors", columnColors);
  }
};

struct CameraValues {
  float pitch = 52;   // degrees below the horizon; 90 looks straight down
  float yaw = 0;      // degrees; 0 looks toward +z, from the near side of the map
  float size = 0;     // orthographic half height; 0 fits the map
  host::Vec2 target;  // the ground point (x, z) at the centre of the view

  template <class V>
  void describe(V& v) {
    v("pitch", records::InRange(pitch, 10.0f, 90.0f));
    v("yaw", records::InRange(yaw, -360.0f, 360.0f));
    v("size", records::InRange(size, 0.0f, 100.0f));
    v("target", target);
  }
};

// A level file as read: what the level scene is built from (game/boot/LevelSceneBuilder.h).
struct LevelFile {
  LevelMap map;
  std::vector<EnemyPlacement> enemies;
  ControllerValues controller;
  CameraValues camera;
  touch::TouchValues touch;
};

// Reads the text of the level file `name`. Throws records::ReadError naming the file and the
// member for anything a battle cannot be played with: a bad map, no enemies, an enemy off the
// map, on a blocked column or on the column of another, a camera that cannot show the field.
LevelFile ReadLevelText(const std::string& text, const std::string& name);

// Reads the members of a level file other than its map ("enemies", "controller", "camera" with
// its "touch") into `level`, whose map is read already: the pan rectangle the file leaves out
// comes from it. Errors name the members from the top of the file ("enemies[0].column").
void ReadLevelSections(records::JsonReader& reader, LevelFile& level);

// The level files of the build, in build order ("Scenes/level01.json", ...); empty, with an
// error in the log, when the list is missing or does not read.
std::vector<std::string> LevelSceneFiles();

}  // namespace game
