// The game and the tools refuse to play on data a battle cannot be played with, and say which
// file and member: values out of range (a default the text leaves out too), a type on sale
// twice, the unit template's walking values, and a unit text that is missing or is no file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/Simulate.h"
#include "app/ToolAssets.h"

namespace {

class StartCheckTest : public testsupport::ToolAssetsTest {
 protected:
  struct Outcome {
    int status = 0;
    std::string err;
  };
  // Plays level 1 with a fixed seed, so that runs differ only by the files in the folder. The
  // status and stderr come back for the caller to check; stdout is captured and dropped, which
  // also frees it for the next run.
  Outcome Simulate() {
    app::SimulateOptions o;
    o.level = 1;
    o.seed = 5;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Outcome run;
    run.status = app::RunSimulate(o);
    testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
  }
};

TEST_F(StartCheckTest, ABattleIsRefusedNamingTheFileAndTheMember) {
  // The type is read from the shipped first level, not written out, so the cases keep editing a
  // unit that is on sale when the level's list changes. It is read once, before any case edits the
  // files.
  const std::string onSale = Tree("Configs/level.json")[0]["units"][0].asString();
  // Makes an edit of that unit's entry, to be run later. The returned lambda copies `edit` and
  // `onSale`: `edit` is a parameter, gone once this call returns, so holding it by reference would
  // leave the case with a dangling one.
  auto unit = [&](std::function<void(Json::Value&)> edit) {
    return [=, this] { EditJson("Configs/unit.json", [&](Json::Value& u) { edit(u[onSale]); }); };
  };
  // The same for the walking speed in the unit template. `speed` is copied for the same reason; a
  // Json::Value takes the int 0 as well as the double 1e30.
  auto walking = [&](Json::Value speed) {
    return [=, this] { EditJson("Units/Unit.json", [=](Json::Value& u) { u["moveSpeed"] = speed; }); };
  };
  struct Case {
    const char* what;
    std::function<void()> edit;
    std::string error;
  };
  // The expected errors carry the accepted range, so changing a limit means changing its line
  // here. A member left out is judged by its default: with hp removed the value checked is 0,
  // below the least allowed 1. Numbers are matched as printed, 1e9 as 1000000000 but 1e30 as
  // 1e+30.
  const Case cases[] = {
      {"a reach below melee", unit([](Json::Value& u) { u["range"] = -4; }),
       "Configs/unit.json: " + onSale + ".range: -4 is out of range (0 to 18)"},
      {"a speed of billions", unit([](Json::Value& u) { u["speed"] = 2000000000; }),
       "Configs/unit.json: " + onSale + ".speed: 2000000000 is out of range (1 to 20)"},
      {"no hp at all", unit([](Json::Value& u) { u.removeMember("hp"); }),
       "Configs/unit.json: " + onSale + ".hp: 0 is out of range (1 to 10000)"},
      {"an attack that lasts for ages",
       [&] { EditJson("Configs/combat.json", [](Json::Value& c) { c["attackAnimTime"][0] = 1e9; }); },
       "Configs/combat.json: attackAnimTime[0]: 1000000000 is out of range (0 to 5)"},
      {"a type on sale twice",
       [&] { EditJson("Configs/level.json", [&](Json::Value& l) { l[0]["units"].append(onSale); }); },
       "\"" + onSale + "\" is on sale twice"},
      {"characters that never walk", walking(0), "Units/Unit.json: moveSpeed: 0 is out of range (0.5 to 20)"},
      {"characters that walk backwards", walking(-1),
       "Units/Unit.json: moveSpeed: -1 is out of range (0.5 to 20)"},
      {"characters faster than light", walking(1e30),
       "Units/Unit.json: moveSpeed: 1e+30 is out of range (0.5 to 20)"},
      {"a team colour that is none",
       [&] { EditJson("Units/Unit.json", [](Json::Value& u) { u["allyColor"] = "#zzz"; }); },
       "Units/Unit.json: allyColor: \"#zzz\" is not a colour: write #rrggbb or #rrggbbaa"},
      {"no unit text", [&] { std::filesystem::remove(dir.Path() / "Configs/unit.json"); },
       "Configs/unit.json: missing"},
      {"a folder for the unit text",
       [&] {
         // The file has to go first: a directory cannot be created under a name that a file holds.
         std::filesystem::remove(dir.Path() / "Configs/unit.json");
         std::filesystem::create_directory(dir.Path() / "Configs/unit.json");
       },
       "Configs/unit.json: a folder, not a file"},
      {"a folder for a level file",
       [&] {
         // The run asks for level 1, yet the error expected is about level02.json and names
         // Scenes/Build.json: being listed there is enough for a scene file to be checked.
         std::filesystem::remove(dir.Path() / "Scenes/level02.json");
         std::filesystem::create_directory(dir.Path() / "Scenes/level02.json");
       },
       "Scenes/level02.json: a folder, not a file (listed in Scenes/Build.json)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the previous case's edit. Otherwise an earlier error could be the one reported, and
    // the search for this case's text would fail.
    CopyShipped();
    c.edit();
    Outcome run = Simulate();
    EXPECT_EQ(run.status, 2);
    // The wanted text may stand anywhere in stderr, so other output around it does not fail the
    // case.
    EXPECT_NE(run.err.find(c.error), std::string::npos) << "wanted: " << c.error << "\ngot: " << run.err;
  }
}

TEST_F(StartCheckTest, AUnitTextThatCannotBeReadSaysSo) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  // The file stays in place with no permission bits, which sets this case apart from a missing
  // file: it is found, but opening it is denied.
  std::filesystem::permissions(dir.Path() / "Configs/unit.json", std::filesystem::perms::none);
  Outcome run = Simulate();
  // The permissions come back straight after the run, before the results are checked, so the
  // folder is left readable whatever the checks find.
  std::filesystem::permissions(dir.Path() / "Configs/unit.json", std::filesystem::perms::owner_all);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("Configs/unit.json: cannot be read (permission denied)"), std::string::npos)
      << run.err;
}

}  // namespace
