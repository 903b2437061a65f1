/*
 * Runs the resource check in-process on a temporary copy of the shipped resources and compares its
 * return status and printed report with what one planted change should cause. The table tests
 * share a loop: restore the folder, apply the row's edit, run the check, compare. The folder is
 * the shared state and edits pile up in it, so the restore has to come before the edit. Facts that
 * the expected lines depend on, such as a unit type or an enemy's column, are read from the copy
 * before the loop starts changing it. The tables differ in strictness: the first looks for a line
 * anywhere in the report, while the other two want it at the start and nothing after that line.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "frontend/paint/ImageCache.h"
#include "tools/ToolAssets.h"
#include "tools/check/Check.h"

namespace {

// One run of the check, kept as values so that a test can compare it after the streams are
// released. The tables expect status 0 for a clean run or a mere warning, 1 for content that reads
// but is wrong or missing, and 2 for a file that cannot be read as it should be.
struct Outcome {
  int status = 0;
  std::string out;
};

// Runs the check on the folder the base fixture prepares. The tests reach that folder through
// `dir` and the base's edit helpers, and the check reaches it through the assets root.
class CheckTest : public testsupport::ToolAssetsTest {
 protected:
  // The base goes first: it makes the copy and points the assets root at it, and QuietTutorial
  // then rewrites files in that copy. In the other order there would be no Localization folder to
  // walk through.
  void SetUp() override {
    ToolAssetsTest::SetUp();
    QuietTutorial();
  }
  // Only standard output is kept for comparison. Both captures are ended before returning, because
  // the test library allows one capture per stream at a time and the table tests call this once
  // per row.
  Outcome Check() {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Outcome o;
    // The picture test is passed in as a function, so what is reported about an unreadable picture
    // comes from the same code the frontend provides.
    o.status = tools::RunCheck(frontend::PictureProblem);
    o.out = testing::internal::GetCapturedStdout();
    // The text is dropped, but the call is needed: it ends the capture and gives standard error
    // back.
    testing::internal::GetCapturedStderr();
    return o;
  }
};

// The baseline for the tables. Output must be empty, so a warning fails here too even though it
// would leave the status at 0. As long as this holds, a line in another test can be put down to
// that test's edit.
TEST_F(CheckTest, TheShippedDataHasNoProblem) {
  Outcome o = Check();
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "");
}

// One row per kind of mistake. The expected text gives the file, the path to the member inside it
// and the reason, so a change in wording or path in the check shows up here.
TEST_F(CheckTest, EachBrokenFileIsReportedWithItsMember) {
  const Json::Value level1 = Tree("Configs/level.json")[0];
  // The first type level 1 sells. Rows that break a unit type use it both to pick the entry to
  // edit and to build the expected path, so they follow the shipped data if the level changes.
  const std::string onSale = level1["units"][0].asString();
  // Serves as the index of an appended entry, since indexes start at 0 while level numbers start
  // at 1. With 5 shipped levels the added one is reported as [5] and as level 6.
  const int levels = static_cast<int>(Tree("Configs/level.json").size());
  const Json::Value enemies = Tree("Scenes/level01.json")["enemies"];
  const int enemyColumn = enemies[0]["column"].asInt();
  // Member names come back sorted, so this is the alphabetically first key. The row with an empty
  // language table lacks this key like the others, and one known key is enough to look for.
  const std::string firstKey = Tree("Localization/en.json").getMemberNames().front();
  // Turns an edit of the first scene into a row's deferred action. The edit is captured by value
  // because the parameter is gone once this returns, long before the loop runs the action.
  auto scene = [&](std::function<void(Json::Value&)> edit) {
    return [=, this] { EditJson("Scenes/level01.json", edit); };
  };

  // Building the table changes no file: `edit` runs only when the loop reaches its row. `what` is
  // just the label printed with a failure.
  struct Case {
    const char* what;
    std::function<void()> edit;
    std::string line;  // a line the report must hold
    int status;
  };
  // Mistakes that a JSON tree can express go through EditJson. The rows with a name given twice
  // insert text with Edit instead, because a tree holds one value per name and would lose the
  // duplicate when written back.
  const Case cases[] = {
      {"unknown type on sale",
       [&] { EditJson("Configs/level.json", [](Json::Value& l) { l[0]["units"][0] = "Wizard"; }); },
       "Configs/level.json: [0].units[0]: unknown unit type \"Wizard\"", 1},
      {"unknown enemy type", scene([](Json::Value& s) { s["enemies"][0]["unit"] = "Wizard"; }),
       "Scenes/level01.json: enemies[0].unit: unknown unit type \"Wizard\"", 1},
      {"enemy off the map", scene([](Json::Value& s) { s["enemies"][0]["column"] = 999; }),
       "Scenes/level01.json: enemies[0].column: column 999 is not on the map", 1},
      {"enemy on a blocked column", scene([](Json::Value& s) {
         // Blocks all ground kinds, so the row works whichever kind lies under the first enemy.
         // Other enemies may be reported as well, which the search for a contained line allows.
         for (const std::string& k : s["map"]["kinds"].getMemberNames())
           s["map"]["kinds"][k]["blocked"] = true;
       }),
       "Scenes/level01.json: enemies[0].column: column " + std::to_string(enemyColumn) + " is blocked", 1},
      {"two enemies on a column", scene([&](Json::Value& s) { s["enemies"][1]["column"] = enemyColumn; }),
       "Scenes/level01.json: enemies[1].column: column " + std::to_string(enemyColumn) +
           " already holds enemies[0]",
       1},
      {"a level without a scene",
       [&] { EditJson("Configs/level.json", [](Json::Value& l) { l.append(l[0]); }); },
       "Configs/level.json: [" + std::to_string(levels) + "]: level " + std::to_string(levels + 1) +
           " has no scene",
       1},
      {"a scene without a level",
       [&] { EditJson("Scenes/Build.json", [](Json::Value& b) { b.append("level01.json"); }); },
       "\"level01.json\" is listed twice", 1},
      {"a scene not listed", [&] { Write("Scenes/extra.json", Read("Scenes/level01.json")); },
       "Scenes/extra.json: a level scene not listed in Scenes/Build.json", 1},
      {"a listed scene that is not there",
       [&] { EditJson("Scenes/Build.json", [](Json::Value& b) { b[0] = "nowhere.json"; }); },
       "Scenes/Build.json: [0]: \"nowhere.json\" does not resolve: there is no Scenes/nowhere.json", 1},
      {"no free droppable column", scene([](Json::Value& s) {
         // The member is written out as false for all kinds, since a kind that leaves it out
         // counts as placeable, as "g" does in kSmallLevel. One kind left over would give the
         // player a free column.
         for (const std::string& k : s["map"]["kinds"].getMemberNames())
           s["map"]["kinds"][k]["dropable"] = false;
       }),
       "Scenes/level01.json: map: no free droppable column: the player cannot place a unit", 1},
      {"a budget that buys nothing",
       [&] { EditJson("Configs/level.json", [](Json::Value& l) { l[0]["money"] = 1; }); },
       "Configs/level.json: [0].money: the budget 1 buys nothing", 1},
      {"a member misspelt", scene([](Json::Value& s) { s["enemys"] = s["enemies"]; }),
       "warning: Scenes/level01.json: enemys: unknown member \"enemys\"", 0},
      {"a member misspelt in a section", scene([](Json::Value& s) { s["enemies"][0]["colum"] = 3; }),
       "warning: Scenes/level01.json: enemies[0].colum: unknown member \"colum\"", 0},
      {"a ground kind's member misspelt",
       scene([](Json::Value& s) { s["map"]["kinds"]["g"]["blockd"] = true; }),
       "warning: Scenes/level01.json: map.kinds.g.blockd: unknown member \"blockd\"", 0},
      {"a unit type's member misspelt",
       [&] {
         // A real rename: the value is copied to "hp " with a trailing space, then "hp" is
         // removed. The type therefore ends up without health and the row expects status 1 beside
         // the warning. The combat row below only adds a misspelt copy, keeps the proper member
         // and expects 0.
         EditJson("Configs/unit.json", [&](Json::Value& u) {
           u[onSale]["hp "] = u[onSale]["hp"];
           u[onSale].removeMember("hp");
         });
       },
       "warning: Configs/unit.json: " + onSale + ".hp : unknown member \"hp \"", 1},
      {"a combat member misspelt",
       [&] { EditJson("Configs/combat.json", [](Json::Value& c) { c["bulletSpeeds"] = c["bulletSpeed"]; }); },
       "warning: Configs/combat.json: bulletSpeeds: unknown member \"bulletSpeeds\"", 0},
      {"a unit type's member named twice",
       [&] { Edit("Configs/unit.json", "\"speed\": ", "\"speed\": 4, \"speed\": "); },
       "Configs/unit.json: Swordsman.speed: the name \"speed\" appears twice", 2},
      {"a level's tile size named twice",
       [&] { Edit("Scenes/level01.json", "\"tileSize\": ", "\"tileSize\": 2, \"tileSize\": "); },
       "Scenes/level01.json: map.tileSize: the name \"tileSize\" appears twice", 2},
      {"a reach below melee",
       [&] { EditJson("Configs/unit.json", [&](Json::Value& u) { u[onSale]["range"] = -4; }); },
       "Configs/unit.json: " + onSale + ".range: -4 is out of range (0 to 18)", 1},
      {"a reach beyond any map",
       [&] { EditJson("Configs/unit.json", [&](Json::Value& u) { u[onSale]["range"] = 1000000000; }); },
       "Configs/unit.json: " + onSale + ".range: 1000000000 is out of range (0 to 18)", 1},
      {"a speed beyond any map",
       [&] { EditJson("Configs/unit.json", [&](Json::Value& u) { u[onSale]["speed"] = 2000000000; }); },
       "Configs/unit.json: " + onSale + ".speed: 2000000000 is out of range (1 to 20)", 1},
      {"an attack that lasts for ages",
       [&] { EditJson("Configs/combat.json", [](Json::Value& c) { c["attackAnimTime"][1] = 1e9; }); },
       "Configs/combat.json: attackAnimTime[1]: 1000000000 is out of range (0 to 5)", 1},
      {"a tip fitted to a misspelt unit type",
       [&] { EditJson("Configs/tipfits.json", [](Json::Value& f) { f["tip_ranger"][0] = "Rangr"; }); },
       "Configs/tipfits.json: tip_ranger[0]: \"Rangr\" is no unit type, weapon, skill, \"stalemate\", "
       "\"placement\" or \"adverts\"",
       1},
      {"a fitted tip that is not a tip",
       [&] { EditJson("Configs/tipfits.json", [](Json::Value& f) { f["tip_nowhere"].append("Sword"); }); },
       "Configs/tipfits.json: tip_nowhere: not a tip of Configs/tips.json", 1},
      {"a tutorial camera of size 0",
       [&] { EditJson("Configs/tutorial.json", [](Json::Value& t) { t["camSize"] = 0; }); },
       "Configs/tutorial.json: camSize: 0 is out of range (1 to 50)", 1},
      {"a tile size of almost nothing", scene([](Json::Value& s) { s["map"]["tileSize"] = 1e-9; }),
       "Scenes/level01.json: map.tileSize: 1e-09 is out of range (0.5 to 5)", 1},
      {"a column written as a string", scene([](Json::Value& s) { s["enemies"][0]["column"] = "8"; }),
       "Scenes/level01.json: enemies[0].column: the string \"8\" where a whole number is expected", 1},
      {"a column colour that is none",
       scene([](Json::Value& s) { s["controller"]["columnColors"][0] = "#zzz"; }),
       "Scenes/level01.json: controller.columnColors[0]: \"#zzz\" is not a colour: write #rrggbb or "
       "#rrggbbaa",
       1},
      {"a camera pitch beyond any angle",
       [&] {
         // Inserted as text, so the file holds 1e300 just as the expected line spells it. Through
         // EditJson the JSON writer picks the spelling, as in the row that sets 1e30 and is
         // reported as 1e+30.
         Edit("Scenes/level01.json", "\"enemies\": [", "\"camera\": {\"pitch\": 1e300}, \"enemies\": [");
       },
       "Scenes/level01.json: camera.pitch: 1e300 is out of range (10 to 90)", 1},
      {"a unit template member misspelt",
       [&] { EditJson("Units/Unit.json", [](Json::Value& u) { u["moveSpeeed"] = 3; }); },
       "warning: Units/Unit.json: moveSpeeed: unknown member \"moveSpeeed\"", 0},
      {"a character's member misspelt",
       [&] { EditJson("Characters/Knight.json", [](Json::Value& c) { c["helmet"] = "round"; }); },
       "warning: Characters/Knight.json: helmet: unknown member \"helmet\"", 0},
      {"characters that never walk",
       [&] { EditJson("Units/Unit.json", [](Json::Value& u) { u["moveSpeed"] = 0; }); },
       "Units/Unit.json: moveSpeed: 0 is out of range (0.5 to 20)", 1},
      {"characters that walk faster than light",
       [&] { EditJson("Units/Unit.json", [](Json::Value& u) { u["moveSpeed"] = 1e30; }); },
       "Units/Unit.json: moveSpeed: 1e+30 is out of range (0.5 to 20)", 1},
      {"the unit types missing", [&] { std::filesystem::remove(dir.Path() / "Configs/unit.json"); },
       "Configs/unit.json: missing", 1},
      {"the unit types a folder",
       [&] {
         // The file must go before a folder can take its name. CopyShipped removes the whole
         // Configs folder, so this odd entry does not reach the next row.
         std::filesystem::remove(dir.Path() / "Configs/unit.json");
         std::filesystem::create_directory(dir.Path() / "Configs/unit.json");
       },
       "Configs/unit.json: a folder, not a file", 2},
      {"a character that is not there",
       [&] { EditJson("Configs/unit.json", [&](Json::Value& u) { u[onSale]["character"] = "Nobody"; }); },
       "Configs/unit.json: " + onSale +
           ".character: \"Nobody\" does not resolve: there is no Characters/Nobody.json",
       1},
      {"a column visual that is not there",
       scene([](Json::Value& s) { s["map"]["kinds"]["g"]["visual"] = "lava"; }),
       "Scenes/level01.json: map.kinds.g.visual: \"lava\" does not resolve: there is no "
       "ColumnVisuals/lava.json",
       1},
      {"a sprite that is not there",
       [&] {
         // A template added to the folder without any reference to it from this row, so the check
         // has to find it by going through the folder. The next CopyShipped deletes UI and the
         // probe with it.
         Write("UI/Probe.json", R"({ "components": [ { "type": "Sprite", "spriteName": "no_such" } ] })");
       },
       "UI/Probe.json: components[0].spriteName: sprite \"no_such\" does not resolve: there is no "
       "UI/Sprites/no_such.png",
       1},
      {"a template of a type there is not",
       [&] { Write("UI/Probe.json", R"({ "components": [ { "type": "NoSuchThing" } ] })"); }, "NoSuchThing",
       1},
      {"a key used and missing",
       [&] { Write("UI/Probe.json", R"({ "components": [ { "type": "Label", "key": "probe_key" } ] })"); },
       "Localization/en.json: probe_key: missing; UI/Probe.json: components[0].key uses it", 1},
      {"a key missing in one language", [&] { Write("Localization/xx.json", "{}"); },
       // What follows names where the key is wanted: a template using it, or en.json.
       "Localization/xx.json: " + firstKey + ": missing; ", 1},
      {"a skill without a description",
       [&] {
         // Tied to the shipped unit data: the expected line says that the first skill of Knight is
         // Cavalry. If that skill is moved or renamed, this row has to change too.
         EditJson("Localization/de.json", [](Json::Value& t) { t.removeMember("skill_desc_Cavalry"); });
       },
       "Localization/de.json: skill_desc_Cavalry: missing; Configs/unit.json: Knight.skills[0] uses it", 1},
      {"a unit type without a description",
       [&] { EditJson("Localization/en.json", [](Json::Value& t) { t.removeMember("unit_desc_Archer"); }); },
       "Localization/en.json: unit_desc_Archer: missing; Configs/unit.json: Archer uses it", 1},
      {"a caption for a tutorial step there is not",
       [&] {
         // QuietTutorial has already removed the shipped captions and left a single step called
         // "only", so this key is the one tutorial caption in the folder and matches no step.
         EditJson("Localization/de.json", [](Json::Value& t) { t["tutorial_no_such_step"] = "Nirgends"; });
       },
       "Localization/de.json: tutorial_no_such_step: no tutorial step \"no_such_step\" with a caption to "
       "translate",
       1},
      {"a tutorial path to nowhere",
       [&] {
         // Replaces the quiet script. The path sits in the second step, so the report must count
         // to steps[1], and it starts with the real "UIRoot", so the report must name the first
         // part that fails, "Nowhere".
         Write(
             "Configs/tutorial.json",
             R"({ "camSize": 5, "steps": [ { "id": "a" }, { "id": "b", "button": { "path": "UIRoot/Nowhere/Start" } } ] })");
       },
       "Configs/tutorial.json: steps[1].button.path: \"UIRoot/Nowhere/Start\" resolves nowhere: \"UIRoot\" "
       "has no "
       "\"Nowhere\"",
       1},
      {"a unit without health",
       [&] { EditJson("Configs/unit.json", [&](Json::Value& u) { u[onSale]["hp"] = 0; }); },
       "Configs/unit.json: " + onSale + ".hp: 0 is out of range (1 to 10000)", 1},
      {"interstitials paced from a level before the first",
       [&] { EditJson("Configs/ads.json", [](Json::Value& a) { a["house"]["interstitialFromLevel"] = 0; }); },
       "Configs/ads.json: house.interstitialFromLevel: 0 is out of range (1 to 10000)", 1},
      {"a negative time between interstitials",
       [&] { EditJson("Configs/ads.json", [](Json::Value& a) { a["house"]["minSecondsBetween"] = -30; }); },
       "Configs/ads.json: house.minSecondsBetween: -30 is out of range (0 to 86400)", 1},
      {"a text that is not JSON", [&] { Write("Configs/level.json", "[ { \"money\": "); },
       "Configs/level.json: ", 2},
      {"a scene that is not JSON", [&] { Write("Scenes/level02.json", "{ map"); },
       "Scenes/level02.json: ", 2},
      // An editor killed in a save: the set is finished first and checked as saved.
      {"a save cut short",
       [&] {
         // Builds the state a killed save leaves: the new text in a side file and a journal that
         // lists the target. The scene itself stays as shipped, so "Wizard" can only be reported
         // if the check first puts the side file in place.
         std::string scene = Read("Scenes/level01.json");
         // The quotes are part of the search, so a longer name that contains this one does not
         // match. The first match in the text has to be the entry of enemies[0], because that is
         // the path the row expects.
         const std::string type = "\"" + enemies[0]["unit"].asString() + "\"";
         scene.replace(scene.find(type), type.size(), "\"Wizard\"");
         Write("Scenes/level01.json.saving-999999999", scene);
         // The process number matches the side file's suffix and is far above what Linux hands
         // out, so it cannot belong to a running editor.
         Write(".save-journal.json", R"({"pid": 999999999, "files": ["Scenes/level01.json"]})");
       },
       "Scenes/level01.json: enemies[0].unit: unknown unit type \"Wizard\"", 1},
      {"a save cut short that cannot be finished",
       [&] { Write(".save-journal.json", R"({"pid": 999999999, "files": ["../level01.json"]})"); },
       "a level save cut short cannot be finished: .save-journal.json: names a file outside the resources",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The journal lies in the root of the folder, outside the subfolders that CopyShipped
    // restores. Left there, it would carry over into the next row. Removing a file that does not
    // exist is no error.
    std::filesystem::remove(dir.Path() / ".save-journal.json");
    CopyShipped();
    // Must follow CopyShipped, which brings back the shipped tutorial script and its captions.
    QuietTutorial();
    c.edit();
    Outcome o = Check();
    EXPECT_EQ(o.status, c.status);
    // The line may stand anywhere in the report, because one edit can have several consequences,
    // such as more than one enemy on blocked ground.
    EXPECT_NE(o.out.find(c.line), std::string::npos) << "wanted: " << c.line << "\ngot:\n" << o.out;
  }
}

// Every level's par is replayed: a par planted wrong is one line naming the file, the entry and
// the level; the shipped pars pass (TheShippedDataHasNoProblem).
TEST_F(CheckTest, AParThatNoLongerHoldsIsReported) {
  const Json::Value level1 = Tree("Configs/level.json")[0];
  const Json::Value units = Tree("Configs/unit.json");
  // The army is a comma-separated list of type@column. The code below takes it apart to build
  // armies that are wrong in just one respect.
  const std::string par = level1["par"]["army"].asString();
  ASSERT_FALSE(par.empty()) << "the shipped level 1 has a par";
  // With a single unit there is no comma, and the substring then runs to the end, which is still
  // the whole entry.
  const std::string first = par.substr(0, par.find(','));
  // Keeps the "@": for "Archer@3" this is "@3", ready to be put behind another type name.
  const std::string column = first.substr(first.find('@'));
  // The losing army below is a lone Archer. If the level did not sell that type, the report would
  // be about the sale and not about the lost battle.
  ASSERT_EQ(level1["units"][1].asString(), "Archer");
  int cost = 0;
  // Adds up the price of the par army. For "Archer@3,Swordsman@4" the first comma is at 8, so the
  // first name is characters 0 to 5 and the next entry starts at 9. The last entry has no comma,
  // and npos is then kept as it is to end the loop: adding 1 would wrap to 0 and start over.
  for (size_t at = 0; at != std::string::npos;) {
    const size_t end = par.find(',', at);
    cost += units[par.substr(at, par.find('@', at) - at)]["cost"].asInt();
    at = end == std::string::npos ? end : end + 1;
  }
  const int enemyColumn = Tree("Scenes/level01.json")["enemies"][0]["column"].asInt();
  // Like `scene` above, but hands the edit the entry of level 1. Both levels of capture matter:
  // the outer closure owns the edit, while the inner one runs at once inside EditJson and may
  // refer to it.
  auto setPar = [&](std::function<void(Json::Value&)> edit) {
    return [=, this] { EditJson("Configs/level.json", [&](Json::Value& l) { edit(l[0]); }); };
  };
  // There is no status here, because the loop expects 1 for all rows.
  struct Case {
    const char* what;
    std::function<void()> edit;
    std::string line;  // the line the report holds, whole
  };
  // Figures are formatted to three decimals to match the report, so 0.25 is expected as 0.250. The
  // budget row uses one less than the army's cost, the closest budget that must fail. Two expected
  // lines stop inside a bracket, where the turn or the list of types on sale follows.
  const Case cases[] = {
      {"a figure that no longer holds", setPar([](Json::Value& e) { e["par"]["health"] = 0.25; }),
       fmt::format(
           "Configs/level.json: [0].par.health: level 1: the par army keeps {:.3f} of its health, the "
           "par says 0.250: solve the par again",
           level1["par"]["health"].asDouble())},
      {"an army that loses",
       setPar([&](Json::Value& e) { e["par"]["army"] = "Archer" + column; }),  // alone against two
       "Configs/level.json: [0].par.army: level 1: the par army no longer wins (lost in turn "},
      {"a type the level does not sell",
       setPar([&](Json::Value& e) { e["par"]["army"] = "Wizard" + column; }),
       "Configs/level.json: [0].par.army: level 1: Wizard is not on sale in level 1 (on sale: "},
      {"a column that is not the player's", setPar([&](Json::Value& e) {
         // Keeps the first unit's type and its "@" and swaps only the column, so the type is still
         // on sale and the column is the one thing wrong.
         e["par"]["army"] = first.substr(0, first.find('@') + 1) + std::to_string(enemyColumn);
       }),
       fmt::format(
           "Configs/level.json: [0].par.army: level 1: column {} is not a free column of the player's",
           enemyColumn)},
      {"an army over the budget", setPar([&](Json::Value& e) { e["money"] = cost - 1; }),
       fmt::format("Configs/level.json: [0].par.army: level 1: the par army costs {}, over the budget of {}",
                   cost, cost - 1)},
      {"no par", setPar([](Json::Value& e) { e.removeMember("par"); }),
       "Configs/level.json: [0]: level 1 has no par: skirmish solve --level 1 --objective health --write-par "
       "writes it"},
  };
  for (const Case& c : cases) {
    // No row in this table writes a save journal, so restoring the subfolders is enough here.
    SCOPED_TRACE(c.what);
    CopyShipped();
    QuietTutorial();
    c.edit();
    Outcome o = Check();
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(o.out.starts_with(c.line)) << "wanted: " << c.line << "\ngot:\n" << o.out;
    // Exactly one line break means one line in the report: the broken par must not bring other
    // messages with it.
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1) << o.out;
  }
}

// Everything the game reads is read, and one cause gives one line: what depends on a file that
// does not read (the tutorial's paths through the interface, the level the tutorial plays on) is
// not looked at. The shipped tutorial stays, so its paths would show any consequence.
TEST_F(CheckTest, EachCauseIsOneLine) {
  // Any key of the German table would do for the row that turns a text into a number. The first in
  // sorted order avoids naming one that might be dropped.
  const std::string germanKey = Tree("Localization/de.json").getMemberNames().front();
  struct Case {
    const char* what;
    std::function<void()> edit;
    std::string line;  // the start of the one line
    int status;
  };
  // The rows break files that others depend on, such as the interface root, a popup, the sprite
  // list or the English table. That is where a check could easily print a line for each place that
  // uses the broken file.
  const Case cases[] = {
      {"an empty tips text", [&] { Write("Configs/tips.json", ""); }, "Configs/tips.json: not valid JSON", 2},
      {"the interface root cut short",
       [&] { Write("UI/UIRoot.json", Read("UI/UIRoot.json").substr(0, 300)); },
       "UI/UIRoot.json: not valid JSON", 2},
      {"the battle screen's template missing",
       [&] { std::filesystem::remove(File("Screens/ScreenGame.json")); },
       R"(UI/UIRoot.json: components[2].defaultScreen: "Game" names no screen: there is no )"
       "Screens/ScreenGame.json",
       1},
      {"a popup the tutorial waits for missing",
       [&] { std::filesystem::remove(File("Popups/PopupGameEnd.json")); },
       "Popups/PopupGameEnd.json: missing", 1},
      {"a template including one cut short",
       [&] {
         // The included part is never closed, while the probe that includes it is valid. The
         // report must blame UI/Part.json alone and stay silent about the include.
         Write("UI/Part.json", R"({ "components": [ )");
         Write("UI/Probe.json", R"({ "children": [ { "name": "P", "include": "UI/Part" } ] })");
       },
       "UI/Part.json: not valid JSON", 2},
      {"empty advert settings", [&] { Write("Configs/ads.json", ""); }, "Configs/ads.json: not valid JSON",
       2},
      {"advert settings that are not JSON", [&] { Write("Configs/ads.json", "garbage{"); },
       "Configs/ads.json: not valid JSON", 2},
      {"an advert template there is not",
       [&] {
         EditJson("Configs/ads.json", [](Json::Value& a) { a["house"]["bannerTemplate"] = "Popups/NoSuch"; });
       },
       R"(Configs/ads.json: house.bannerTemplate: "Popups/NoSuch" is not an interface template)", 1},
      {"an advert's picture there is not",
       [&] {
         EditJson("Configs/ads.json", [](Json::Value& a) { a["house"]["adverts"][0]["sprite"] = "no_such"; });
       },
       R"(Configs/ads.json: house.adverts[0].sprite: sprite "no_such" does not resolve)", 1},
      {"the sprite list cut in half",
       [&] {
         // The list is read before it is overwritten. Half of it lacks the closing bracket, so it
         // cannot parse, and the sprites it no longer names must not be reported one by one.
         const std::string list = Read("UI/Sprites/Sprites.json");
         Write("UI/Sprites/Sprites.json", list.substr(0, list.size() / 2));
       },
       "UI/Sprites/Sprites.json: not valid JSON", 2},
      {"a picture of random bytes, used in many places",
       [&] {
         std::string noise(2000, '\0');
         // A formula instead of a random source gives the same bytes in each run. The first two
         // are 13 and 151, since 7932 % 251 is 151, so the data does not open with a PNG
         // signature.
         for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
         Write("UI/Sprites/coin.png", noise);
       },
       "UI/Sprites/coin.png: not a picture that reads: ", 1},
      {"the English table deleted", [&] { std::filesystem::remove(File("Localization/en.json")); },
       "Localization/en.json: missing", 1},
      {"a number where a text is expected",
       [&] { EditJson("Localization/de.json", [&](Json::Value& t) { t[germanKey] = 5; }); },
       "Localization/de.json: " + germanKey + ": a text is expected, not a number", 1},
      {"a sprite name leaving the sprite folder",
       [&] {
         // Taken from UI/Sprites, the two steps up would lead to Configs/unit. The expected line
         // rejects the name as such, where an ordinary unknown sprite is reported as not
         // resolving.
         Write("UI/Probe.json",
               R"({ "components": [ { "type": "Sprite", "spriteName": "../../Configs/unit" } ] })");
       },
       R"(UI/Probe.json: components[0].spriteName: sprite "../../Configs/unit" is not a sprite name)", 1},
      {"a screen name leaving the screen folder",
       [&] {
         // Put behind the Screens folder, this name would lead into Popups. Edit also fails the
         // test if the root no longer names "Game" as its default screen, so the row cannot pass
         // without making its change.
         Edit("UI/UIRoot.json", R"("defaultScreen": "Game")",
              R"("defaultScreen": "/../Popups/PopupLoading")");
       },
       R"(UI/UIRoot.json: components[2].defaultScreen: "/../Popups/PopupLoading" is not a screen name)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // QuietTutorial is left out on purpose: this copy also undoes the one done in SetUp, so the
    // tutorial's paths and captions are checked in full.
    CopyShipped();
    c.edit();
    Outcome o = Check();
    EXPECT_EQ(o.status, c.status);
    // Searching backwards from position 0 can match only there, so this is a test that the report
    // starts with the line.
    EXPECT_EQ(o.out.rfind(c.line, 0), 0u) << "wanted: " << c.line << "\ngot:\n" << o.out;
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1) << o.out;
  }
}

// The root points at a folder that was never created, and the check must return the status of an
// unreadable file instead of finding nothing to complain about. TearDown sets the shipped root
// again, so the change does not outlast the test.
TEST_F(CheckTest, AFolderThatIsNotThereIsUnreadable) {
  host::Assets::SetRoot(dir.Path() / "nowhere");
  EXPECT_EQ(Check().status, 2);
}

}  // namespace
