/*
 * Loads JSON configuration texts into the static holders of ConfigsManager and compares what they
 * hold afterwards, first from a scratch folder or a replacement function, then through a component
 * created on the host. The static state outlives a test, so both fixtures call ClearAll before and
 * after each one. Scratch-folder tests write texts, load, and read the holders; a failing load
 * goes through LoadAllError, which turns the exception into text to compare. Texts load in the
 * order unit, combat, level, tips, tutorial, and that order decides which holders are filled when
 * one fails.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "game/config/ConfigsManager.h"
#include "game/config/GameData.h"
#include "platform/host/Log.h"
#include "support/HostFixture.h"

namespace game {
namespace {

// Configuration texts in a scratch resource folder; a text left out is a missing resource.
class ConfigTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before SetRoot overwrites it; otherwise TearDown would put back the scratch folder
    // instead of the real root.
    previousRoot = host::Assets::Root();
    host::Assets::SetRoot(dir.Path());
    std::filesystem::create_directories(dir.Path() / "Configs");
    ConfigsManager::ClearAll();
  }
  void TearDown() override {
    ConfigsManager::ClearAll();
    host::Assets::SetRoot(previousRoot);
  }
  void Put(const std::string& name, const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before a load
    // can follow. An existing text is replaced, which lets a test call PutAllValid and then spoil
    // one name.
    std::ofstream(dir.Path() / "Configs" / (name + ".json")) << text;
  }
  void PutAllValid() {
    Put("unit", R"({"Knight":{"speed":5,"cost":20,"weapon":"Sword","skills":["Cavalry"]}})");
    Put("combat", R"({"attackAnimTime":[0.5,0.6,0.7],"bulletSpeed":[10,12.5,30]})");
    Put("level", R"([{"money":30,"units":["Knight"]},{"money":40,"units":[]}])");
    Put("tips", R"(["one","two"])");
    Put("tutorial", R"({"camSize":5,"steps":[{"id":"a"}]})");
  }
  // Gives the message of a failed load. A load that succeeds gives "(no error)", so a test
  // expecting a failure shows a readable mismatch.
  std::string LoadAllError() {
    try {
      ConfigsManager::LoadAllConfigs();
    } catch (const records::ReadError& e) {
      return e.what();
    }
    return "(no error)";
  }

  testsupport::TempDir dir;
  std::filesystem::path previousRoot;
};

TEST_F(ConfigTexts, UnitRecordIsTheSameWhateverTheOrderExtrasAndWeaponForm) {
  // The two texts differ in three ways: b reverses the keys, adds the unknown keys "extra" and
  // "notes", and names the weapon "Gun" where a has the number 2.
  Put("a",
      R"({"K":{"speed":5,"damage":9,"hp":80,"range":0,"character":"Knight","level":2,"cost":20,"weapon":2}})");
  Put("b", R"({"K":{"extra":[1],"weapon":"Gun","cost":20,"level":2,"character":"Knight","range":0,"hp":80,
               "damage":9,"speed":5,"notes":"x"}})");
  auto a = ConfigsManager::LoadConfig<ConfigsManager::UnitMap>("a").value();
  auto b = ConfigsManager::LoadConfig<ConfigsManager::UnitMap>("b").value();
  // Comparing the written JSON covers the whole record at once. The checks after it pin the
  // weapon, since two equally wrong records would also match.
  EXPECT_EQ(records::ToJson(a), records::ToJson(b));
  EXPECT_EQ(a.at("K").weapon, WeaponType::Gun);
  EXPECT_TRUE(a.at("K").skills.empty());
  EXPECT_FALSE(a.at("K").HasSkill(SkillType::AOE));
}

TEST_F(ConfigTexts, LoadAllFillsEveryHolder) {
  PutAllValid();
  ConfigsManager::LoadAllConfigs();
  ASSERT_EQ(ConfigsManager::units().size(), 1u);
  EXPECT_TRUE(ConfigsManager::units().at("Knight").HasSkill(SkillType::Cavalry));
  ASSERT_TRUE(ConfigsManager::combat.has_value());
  // 10, 12.5 and 30 are exact as floats, so plain equality needs no tolerance.
  EXPECT_EQ(ConfigsManager::combat->bulletSpeed, (std::vector<float>{10, 12.5f, 30}));
  ASSERT_EQ(ConfigsManager::levels.size(), 2u);
  EXPECT_TRUE(ConfigsManager::levels[1].units.empty());
  EXPECT_EQ(ConfigsManager::tips, (std::vector<std::string>{"one", "two"}));
  ASSERT_TRUE(ConfigsManager::tutorial.has_value());
  EXPECT_EQ(ConfigsManager::tutorial->camSize, 5.0f);
}

TEST_F(ConfigTexts, CommentsAndSingleQuotesLoad) {
  // Only the unit text exists here; the other four are missing, which is no error. The double
  // quote inside 'Arch"er' must be kept as a character and not end the single-quoted string.
  Put("unit",
      "// roster\n{ 'Archer': { /* long reach */ 'range': 4, 'weapon': 'Bow', 'character': 'Arch\"er' } }");
  ConfigsManager::LoadAllConfigs();
  EXPECT_EQ(ConfigsManager::units().at("Archer").range, 4);
  EXPECT_EQ(ConfigsManager::units().at("Archer").character, "Arch\"er");
}

TEST_F(ConfigTexts, MissingTextsLeaveTheirHoldersEmptyAndLoadingGoesOn) {
  PutAllValid();
  std::filesystem::remove(dir.Path() / "Configs" / "tips.json");
  std::filesystem::remove(dir.Path() / "Configs" / "combat.json");
  // Capturing starts before the load so that the last check can show that a missing text is passed
  // over without a log line.
  host::LogCapture log;
  ConfigsManager::LoadAllConfigs();
  EXPECT_TRUE(ConfigsManager::tips.empty());
  EXPECT_FALSE(ConfigsManager::combat.has_value());
  EXPECT_TRUE(ConfigsManager::tutorial.has_value());
  EXPECT_EQ(ConfigsManager::levels.size(), 2u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ConfigTexts, AnUnreadableTextStopsTheLoadingOfTheRest) {
  // Each row spoils one text, and the last two fields follow from the load order. A bad combat
  // text comes after unit, so one unit is held and combat is empty; a bad tips text leaves both
  // filled. A repeated "Knight" discards the whole unit text, giving 0 units, not 2. In the tips
  // row the trailing comma is accepted, and the error is at the x, the seventh character.
  const struct {
    const char* name;
    const char* text;
    const char* error;
    size_t unitsAfter;
    bool combatAfter;
  } cases[] = {
      {"unit", R"({"Knight":{"speed":3.0}})",
       "unit: Knight.speed: a decimal where a whole number is expected", 0, false},
      {"unit", R"({"Knight":{},"Archer":{},"Knight":{"hp":1}})",
       R"(unit: Knight: the name "Knight" appears twice)", 0, false},
      {"combat", R"({"bulletSpeed":[10,"fast",30]})",
       R"(combat: bulletSpeed[1]: the string "fast" where a number is expected)", 1, false},
      {"level", R"([{"money":30,"units":"Knight"}])",
       "level: [0].units: the string \"Knight\" where a list is expected", 1, true},
      {"tips", "[\"a\",]x", "tips: not valid JSON: Line 1, Column 7 Extra non-whitespace after JSON value.",
       1, true},
  };
  for (const auto& c : cases) {
    // Clearing drops what the row before had loaded, and PutAllValid repairs the text it had
    // spoilt. Both must come before Put, or the row would not test its own text alone.
    ConfigsManager::ClearAll();
    PutAllValid();
    Put(c.name, c.text);
    EXPECT_EQ(LoadAllError(), c.error);
    EXPECT_EQ(ConfigsManager::units().size(), c.unitsAfter) << c.name;
    EXPECT_EQ(ConfigsManager::combat.has_value(), c.combatAfter) << c.name;
    // The tutorial loads last, so an error in any of the other texts leaves it empty.
    EXPECT_FALSE(ConfigsManager::tutorial.has_value()) << c.name;
  }
}

TEST_F(ConfigTexts, AFolderInPlaceOfATextIsAnErrorNotAMissingText) {
  PutAllValid();
  // The file has to go first, because create_directory does not replace a file of the same name.
  std::filesystem::remove(dir.Path() / "Configs" / "combat.json");
  std::filesystem::create_directory(dir.Path() / "Configs" / "combat.json");
  EXPECT_EQ(LoadAllError(), "combat: is a folder, not a file");
  EXPECT_EQ(ConfigsManager::units().size(), 1u);
  EXPECT_TRUE(ConfigsManager::levels.empty());
}

TEST_F(ConfigTexts, TheHookReplacesTheResources) {
  std::vector<std::string> asked;
  // The hook is asked for "Configs/" and the name, without ".json". It holds a reference to asked,
  // so no load may run once this test's body has ended.
  ConfigsManager::loadTextAssetFunction = [&](const std::string& path) -> std::optional<std::string> {
    asked.push_back(path);
    if (path == "Configs/unit") return R"({"Hooked":{"cost":3}})";
    if (path == "Configs/level") return "[]";
    return "null";
  };
  ConfigsManager::LoadAllConfigs();
  EXPECT_EQ(asked, (std::vector<std::string>{"Configs/unit", "Configs/combat", "Configs/level",
                                             "Configs/tips", "Configs/tutorial"}));
  EXPECT_EQ(ConfigsManager::units().at("Hooked").cost, 3);
  EXPECT_FALSE(ConfigsManager::combat.has_value());
}

TEST_F(ConfigTexts, AHookWithoutTextIsAnError) {
  // An empty result from the hook is an error, unlike a missing file in the resource folder, which
  // is skipped.
  ConfigsManager::loadTextAssetFunction = [](const std::string&) -> std::optional<std::string> { return {}; };
  EXPECT_EQ(LoadAllError(), "unit: no text for \"Configs/unit\"");
}

TEST_F(ConfigTexts, RandomTipWithNoTipsIsEmpty) {
  EXPECT_EQ(ConfigsManager::RandomTip(), "");
  // With a single tip the random choice has one outcome, so the check does not depend on chance.
  ConfigsManager::tips = {"only"};
  EXPECT_EQ(ConfigsManager::RandomTip(), "only");
}

// The loader on the host, with the shipped texts.
class ConfigsManagerOnHost : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ConfigsManager::ClearAll();
    GameData::Instance.reset();
  }
  void TearDown() override {
    // The statics are cleared while the host is still up; the base fixture is taken down last,
    // mirroring SetUp.
    ConfigsManager::ClearAll();
    GameData::Instance.reset();
    HostTest::TearDown();
  }
  // Adding the component already applies the settings and loads the texts: the tests look at the
  // results straight after this call, without running a frame. A log capture or a hook must
  // therefore be in place before it.
  host::SceneObject& CreateLoader() {
    auto object = rt->CreateObject("ConfigsManager");
    object->AddComponent<ConfigsManager>();
    return *object;
  }
};

TEST_F(ConfigsManagerOnHost, CreationAppliesSettingsAndLoads) {
  host::LogCapture log;
  host::SceneObject& object = CreateLoader();
  EXPECT_TRUE(object.KeptAcrossScenes());
  EXPECT_EQ(rt->Settings().targetFrameRate, 60);
  EXPECT_EQ(rt->Settings().vSyncCount, 0);
  EXPECT_TRUE(rt->Settings().screenNeverSleeps);
  EXPECT_FALSE(ConfigsManager::units().empty());
  EXPECT_TRUE(ConfigsManager::tutorial.has_value());
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ConfigsManagerOnHost, ALoadErrorGoesToTheLogAndTheSettingsStay) {
  ConfigsManager::loadTextAssetFunction = [](const std::string& path) -> std::optional<std::string> {
    // "null" for unit passes without an error, so the lone "{" of combat is the one error expected
    // in the log.
    return path == "Configs/combat" ? "{" : "null";
  };
  host::LogCapture log;
  CreateLoader();
  ASSERT_EQ(log.Errors().size(), 1u);
  // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
  // parser's own wording open.
  EXPECT_EQ(log.Errors()[0].rfind("combat: not valid JSON", 0), 0u) << log.Errors()[0];
  EXPECT_EQ(rt->Settings().targetFrameRate, 60);
}

TEST_F(ConfigsManagerOnHost, SavesOnPauseAndOnQuit) {
  CreateLoader();
  GameData::Instance = std::make_unique<GameData>();
  GameData::Instance->level = 3;
  // Resuming must not save. This is checked before the first pause, while the key is still absent.
  rt->SetPaused(false);
  EXPECT_FALSE(rt->Prefs().HasKey(GameData::KEY));
  rt->SetPaused(true);
  EXPECT_NE(rt->Prefs().GetString(GameData::KEY).find(R"("level":3)"), std::string::npos);

  // The pause stored level 3, so finding 5 later proves that quitting saved again.
  GameData::Instance->level = 5;
  host::LogCapture log;
  rt->Quit();
  EXPECT_TRUE(log.Contains("quit"));
  EXPECT_NE(rt->Prefs().GetString(GameData::KEY).find(R"("level":5)"), std::string::npos);
}

TEST_F(ConfigsManagerOnHost, ProgressSurvivesARestart) {
  CreateLoader();
  GameData::Load();
  GameData::Instance->tutorial = 2;
  rt->Quit();
  Restart(Options());
  // Without this reset the value 2 could come from memory; now Load has to read it from the stored
  // preferences.
  GameData::Instance.reset();
  GameData::Load();
  EXPECT_EQ(GameData::Instance->tutorial, 2);
}

}  // namespace
}  // namespace game
