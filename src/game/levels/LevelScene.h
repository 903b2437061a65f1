// Level scenes: one JSON file per level under assets/Scenes/, listed in build order in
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
#include "platform/host/Runtime.h"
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

// A level file as read: what BuildLevelScene builds.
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

// Builds the level in `resourcePath` into the runtime's scene: the camera "BattleCamera", the
// touch input "TouchInput" driving it, the map, the battle controller "GameManager" with the
// enemies under it. False, with the error in the log, when the
// file is missing or does not read (nothing is built then).
bool BuildLevelScene(host::Runtime& runtime, const std::string& resourcePath);
// The same for a level already read (one being edited); `withTutorial`: with the tutorial runner.
void BuildLevelScene(host::Runtime& runtime, const LevelFile& level, bool withTutorial);

// Adds the boot scene (index 0, built by `buildBoot`) and one scene per level file.
void AddScenes(host::Runtime& runtime, std::function<void(host::Runtime&)> buildBoot);

// How much wider than designed the battlefield camera (and its zoom limits) must see in a
// window narrower than the designer's landscape view, so a phone held upright still shows the
// whole width of the field: 1 for landscape windows.
float NarrowWindowZoom(const host::ScreenSize& screen);

// Where the battlefield camera stands for these values over a map of `rings` rings.
void PlaceBattleCamera(host::SceneObject& camera, const CameraValues& values, int rings, float tileSize);

}  // namespace game
