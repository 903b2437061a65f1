#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "frontend/paint/ImageCache.h"
#include "tools/check/Check.h"
#include "tools/ToolAssets.h"

namespace {

struct Outcome {
  int status = 0;
  std::string out;
};

class CheckTest : public testsupport::ToolAssetsTest {
 protected:
  void SetUp() override {
    ToolAssetsTest::SetUp();
    QuietTutorial();
  }
  Outcome Check() {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Outcome o;
    o.status = tools::RunCheck(frontend::PictureProblem);
    o.out = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return o;
  }
};

TEST_F(CheckTest, TheShippedDataHasNoProblem) {
  Outcome o = Check();
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "");
}

TEST_F(CheckTest, EachBrokenFileIsReportedWithItsMember) {
  const Json::Value level1 = Tree("Configs/level.json")[0];
  const std::string onSale = level1["units"][0].asString();
  const int levels = static_cast<int>(Tree("Configs/level.json").size());
  const Json::Value enemies = Tree("Scenes/level01.json")["enemies"];
  const int enemyColumn = enemies[0]["column"].asInt();
  const std::string firstKey = Tree("Localization/en.json").getMemberNames().front();
  auto scene = [&](std::function<void(Json::Value&)> edit) {
    return [=, this] { EditJson("Scenes/level01.json", edit); };
  };

  struct Case {
    const char* what;
    std::function<void()> edit;
    std::string line;  // a line the report must hold
    int status;
  };
  const Case cases[] = {
      {"unknown type on sale",
       [&] { EditJson("Configs/level.json", [](Json::Value& l) { l[0]["units"][0] = "Wizard"; }); },
       "Configs/level.json: [0].units[0]: unknown unit type \"Wizard\"", 1},
      {"unknown enemy type", scene([](Json::Value& s) { s["enemies"][0]["unit"] = "Wizard"; }),
       "Scenes/level01.json: enemies[0].unit: unknown unit type \"Wizard\"", 1},
      {"enemy off the map", scene([](Json::Value& s) { s["enemies"][0]["column"] = 999; }),
       "Scenes/level01.json: enemies[0].column: column 999 is not on the map", 1},
      {"enemy on a blocked column", scene([](Json::Value& s) {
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
         for (const std::string& k : s["map"]["kinds"].getMemberNames())
           s["map"]["kinds"][k]["dropable"] = false;
       }),
       "Scenes/level01.json: map: no free droppable column: the player cannot place a unit", 1},
      {"a budget that buys nothing",
       [&] { EditJson("Configs/level.json", [](Json::Value& l) { l[0]["money"] = 1; }); },
       "Configs/level.json: [0].money: the budget 1 buys nothing", 1},
      {"a member misspelt", scene([](Json::Value& s) { s["enemys"] = s["enemies"]; }),
       "Scenes/level01.json: enemys: unknown member", 1},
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
      {"a caption for a tutorial step there is not",
       [&] {
         EditJson("Localization/de.json", [](Json::Value& t) { t["tutorial_no_such_step"] = "Nirgends"; });
       },
       "Localization/de.json: tutorial_no_such_step: no tutorial step \"no_such_step\" with a caption to "
       "translate",
       1},
      {"a tutorial path to nowhere",
       [&] {
         Write(
             "Configs/tutorial.json",
             R"({ "steps": [ { "id": "a" }, { "id": "b", "button": { "path": "UIRoot/Nowhere/Start" } } ] })");
       },
       "Configs/tutorial.json: steps[1].button.path: \"UIRoot/Nowhere/Start\" resolves nowhere: \"UIRoot\" "
       "has no "
       "\"Nowhere\"",
       1},
      {"a unit without health",
       [&] { EditJson("Configs/unit.json", [&](Json::Value& u) { u[onSale]["hp"] = 0; }); },
       "Configs/unit.json: " + onSale + ".hp: 0: a unit without health dies at once", 1},
      {"a text that is not JSON", [&] { Write("Configs/level.json", "[ { \"money\": "); },
       "Configs/level.json: ", 2},
      {"a scene that is not JSON", [&] { Write("Scenes/level02.json", "{ map"); },
       "Scenes/level02.json: ", 2},
      // An editor killed in a save: the set is finished first and checked as saved.
      {"a save cut short",
       [&] {
         std::string scene = Read("Scenes/level01.json");
         const std::string type = "\"" + enemies[0]["unit"].asString() + "\"";
         scene.replace(scene.find(type), type.size(), "\"Wizard\"");
         Write("Scenes/level01.json.saving-999999999", scene);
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
    std::filesystem::remove(dir.Path() / ".save-journal.json");
    CopyShipped();
    QuietTutorial();
    c.edit();
    Outcome o = Check();
    EXPECT_EQ(o.status, c.status);
    EXPECT_NE(o.out.find(c.line), std::string::npos) << "wanted: " << c.line << "\ngot:\n" << o.out;
  }
}

// Everything the game reads is read, and one cause gives one line: what depends on a file that
// does not read (the tutorial's paths through the interface, the level the tutorial plays on) is
// not looked at. The shipped tutorial stays, so its paths would show any consequence.
TEST_F(CheckTest, EachCauseIsOneLine) {
  const std::string germanKey = Tree("Localization/de.json").getMemberNames().front();
  struct Case {
    const char* what;
    std::function<void()> edit;
    std::string line;  // the start of the one line
    int status;
  };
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
         const std::string list = Read("UI/Sprites/Sprites.json");
         Write("UI/Sprites/Sprites.json", list.substr(0, list.size() / 2));
       },
       "UI/Sprites/Sprites.json: not valid JSON", 2},
      {"a picture of random bytes, used in many places",
       [&] {
         std::string noise(2000, '\0');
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
         Write("UI/Probe.json",
               R"({ "components": [ { "type": "Sprite", "spriteName": "../../Configs/unit" } ] })");
       },
       R"(UI/Probe.json: components[0].spriteName: sprite "../../Configs/unit" is not a sprite name)", 1},
      {"a screen name leaving the screen folder",
       [&] {
         Edit("UI/UIRoot.json", R"("defaultScreen": "Game")",
              R"("defaultScreen": "/../Popups/PopupLoading")");
       },
       R"(UI/UIRoot.json: components[2].defaultScreen: "/../Popups/PopupLoading" is not a screen name)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CopyShipped();
    c.edit();
    Outcome o = Check();
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.out.rfind(c.line, 0), 0u) << "wanted: " << c.line << "\ngot:\n" << o.out;
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1) << o.out;
  }
}

TEST_F(CheckTest, AFolderThatIsNotThereIsUnreadable) {
  host::Assets::SetRoot(dir.Path() / "nowhere");
  EXPECT_EQ(Check().status, 2);
}

}  // namespace
