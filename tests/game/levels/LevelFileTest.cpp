// Level files that read but could not be played are refused with the file and the member;
// every shipped level passes the start-up check.
#include <gtest/gtest.h>

#include "game/config/ConfigsManager.h"
#include "game/levels/LevelCheck.h"
#include "game/levels/LevelScene.h"
#include "platform/host/Log.h"
#include "platform/records/ReadError.h"

namespace game {
namespace {

// One ring around the centre; column 1 is water.
std::string Level(const std::string& enemies, const std::string& more = "") {
  // Seven cells make columns 0 to 6, so 7 is the first number off the map. Columns are not
  // numbered in reading order: the water is the fifth cell written and yet is column 1. `more`
  // goes in after the enemies' closing bracket, so it has to begin with its own comma.
  return R"({"map": {"tileSize": 1, "kinds": {"g": {"visual": "grass"},
      "w": {"visual": "water", "blocked": true}},
      "rows": ["0g 0g", "0g 0g 0w", "0g 0g"]}, "enemies": [)" +
         enemies + "]" + more + "}";
}

// Gives the message of the error, or "(read)" when the text is accepted, so a level wrongly let
// through shows up in the comparison as a plain mismatch. An exception of another type is not
// caught and fails the test.
std::string ReadError(const std::string& text) {
  try {
    ReadLevelText(text, "Scenes/test.json");
  } catch (const records::ReadError& e) {
    return e.what();
  }
  return "(read)";
}

TEST(LevelFileTest, APlayableLevelReads) {
  // Columns 2 and 3 are both free ground, and a pitch of 90 is the top of the allowed 10 to 90, so
  // this also shows that the upper limit itself is accepted.
  LevelFile level = ReadLevelText(Level(R"({"unit": "Foot", "column": 2}, {"unit": "Foot", "column": 3})",
                                        R"(, "camera": {"pitch": 90})"),
                                  "Scenes/test.json");
  EXPECT_EQ(level.enemies.size(), 2u);
  EXPECT_EQ(level.map.columns.size(), 7u);
}

// The whole message is compared: the file, the path to the member with its index, then the reason.
// Changing the wording of a message therefore means changing it here too.
TEST(LevelFileTest, WhatCannotBePlayedIsAnError) {
  // Each text has one fault, so the expected error does not depend on which check runs first. The
  // numbers 1e40 and 1e300 are too large for a float, whose limit is about 3.4e38, and the message
  // must still quote them as written. An empty enemies list and a missing one give the same error.
  const struct {
    const char* what;
    std::string text, error;
  } cases[] = {
      {"no enemies", Level(""), "Scenes/test.json: enemies: a level needs at least one enemy"},
      {"no enemies member",
       R"({"map": {"tileSize": 1, "kinds": {"g": {"visual": "grass"}}, "rows": ["0g"]}})",
       "Scenes/test.json: enemies: a level needs at least one enemy"},
      {"an enemy without a type", Level(R"({"column": 2})"),
       "Scenes/test.json: enemies[0].unit: the name of a unit type is expected"},
      {"an enemy off the map", Level(R"({"unit": "Foot", "column": 7})"),
       "Scenes/test.json: enemies[0].column: column 7 is not on the map"},
      {"an enemy in the water", Level(R"({"unit": "Foot", "column": 2}, {"unit": "Foot", "column": 1})"),
       "Scenes/test.json: enemies[1].column: column 1 is blocked (water): no unit can stand there"},
      {"two enemies on a column", Level(R"({"unit": "Foot", "column": 2}, {"unit": "Foot", "column": 2})"),
       "Scenes/test.json: enemies[1].column: column 2 already holds enemies[0]"},
      {"a camera looking up", Level(R"({"unit": "Foot", "column": 2})", R"(, "camera": {"pitch": -30})"),
       "Scenes/test.json: camera.pitch: -30 is out of range (10 to 90)"},
      {"a camera looking along the ground",
       Level(R"({"unit": "Foot", "column": 2})", R"(, "camera": {"pitch": 0})"),
       "Scenes/test.json: camera.pitch: 0 is out of range (10 to 90)"},
      {"a negative view", Level(R"({"unit": "Foot", "column": 2})", R"(, "camera": {"size": -1})"),
       "Scenes/test.json: camera.size: -1 is out of range (0 to 100)"},
      {"a view far off the map",
       Level(R"({"unit": "Foot", "column": 2})", R"(, "camera": {"target": {"x": 500, "y": 0}})"),
       "Scenes/test.json: camera.target: (500, 0) is so far off the map that the view shows none of it"},
      {"an angle beyond the range of a float",
       Level(R"({"unit": "Foot", "column": 2})", R"(, "camera": {"yaw": 1e40})"),
       "Scenes/test.json: camera.yaw: 1e40 is out of range (-360 to 360)"},
      {"a pitch beyond the range of a double's float",
       Level(R"({"unit": "Foot", "column": 2})", R"(, "camera": {"pitch": 1e300})"),
       "Scenes/test.json: camera.pitch: 1e300 is out of range (10 to 90)"},
      {"a column written as a string", Level(R"({"unit": "Foot", "column": "2"})"),
       "Scenes/test.json: enemies[0].column: the string \"2\" where a whole number is expected"},
      {"a column that is a decimal, named from the top", Level(R"({"unit": "Foot", "column": 2.5})"),
       "Scenes/test.json: enemies[0].column: a decimal where a whole number is expected"},
      {"a colour that is none",
       Level(R"({"unit": "Foot", "column": 2})", R"(, "controller": {"columnColors": ["#9ccc65", "#zzz"]})"),
       "Scenes/test.json: controller.columnColors[1]: \"#zzz\" is not a colour: write #rrggbb or #rrggbbaa"},
      {"a member named twice", Level(R"({"unit": "Foot", "column": 2, "column": 3})"),
       "Scenes/test.json: enemies[0].column: the name \"column\" appears twice"},
      {"the tile size named twice",
       R"({"map": {"tileSize": 1, "tileSize": 2, "kinds": {"g": {"visual": "grass"}}, "rows": ["0g"]}})",
       "Scenes/test.json: map.tileSize: the name \"tileSize\" appears twice"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadError(c.text), c.error) << c.what;
}

TEST(LevelFileTest, TheShippedLevelsPassTheStartUpCheck) {
  // The configs are shared by the whole process, so whatever an earlier test loaded is dropped
  // before the shipped ones are read.
  ConfigsManager::ClearAll();
  host::LogCapture log;
  ConfigsManager::LoadAllConfigs();
  // Without this the check below could pass for having no files to look at.
  EXPECT_FALSE(LevelSceneFiles().empty());
  // Comparing with an empty list, instead of asking whether it is empty, puts the elements found
  // into the failure message.
  EXPECT_EQ(CheckLevelFiles(), std::vector<DataProblem>{});
  // Leaves no configs behind for later tests. The expectations above do not stop the test when
  // they fail, so this line is still reached.
  ConfigsManager::ClearAll();
}

}  // namespace
}  // namespace game
