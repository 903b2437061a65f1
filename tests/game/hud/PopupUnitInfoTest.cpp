// The unit information popup: picture, name, stats and skills of a unit type, and what it shows
// for a type or a text it does not know.
#include "game/hud/PopupFixture.h"
#include "game/hud/PopupUnitInfo.h"
#include "platform/host/Log.h"
#include "platform/widgets/Sprite.h"

namespace {

using game::PopupUnitInfo;

// Opens the unit information popup for made-up units and compares its labels with the English
// texts, filled in the same way as the popup should fill them. SetUp() puts these two units in
// place of the configured ones before it boots the game, so the expected numbers stand here in the
// test. Lancer has two skills and Peasant has none, which covers both forms of the skills line.
// The later tests cover bad arguments and the ways to close the popup.
constexpr const char* kUnits = R"({
  "Lancer": { "speed": 5, "damage": 15, "hp": 90, "range": 0, "character": "Knight", "cost": 28,
              "skills": ["Cavalry", "HitAndRun"] },
  "Peasant": { "speed": 2, "damage": 3, "hp": 20, "range": 0, "character": "Swordsman", "cost": 2 }
})";

// Gives the full path from UIRoot, which rt->Find() is used with here.
std::string At(const std::string& child) {
  return "UIRoot/PopupContainer/PopupUnitInfo/" + child;
}

class PopupUnitInfoTest : public popuptest::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    // Configured before Boot(), so the game starts with these units.
    Configure({{"Configs/unit", kUnits}});
    Boot();
  }
  std::string Text(const std::string& key) const { return english.Get(key, false); }
  // The text must contain "{0}"; without it find() gives npos and replace() throws
  // std::out_of_range. A text "x {0}" with the value 90 becomes "x 90".
  std::string Format(const std::string& key, const std::string& value) const {
    std::string f = Text(key);
    return f.replace(f.find("{0}"), 3, value);
  }
};

TEST_F(PopupUnitInfoTest, ShowsTheConfiguredStatsAndSkillsInOrder) {
  Open<PopupUnitInfo>({"Lancer"});
  EXPECT_EQ(rt->Find(At("Picture"))->GetComponent<widgets::Sprite>()->spriteName, "icon_unit_Lancer");
  EXPECT_EQ(Shown(At("Hp")), Format("unit_info_hp", "90"));
  EXPECT_EQ(Shown(At("Damage")), Format("unit_info_damage", "15"));
  EXPECT_EQ(Shown(At("Speed")), Format("unit_info_speed", "5"));
  EXPECT_EQ(Shown(At("Range")), Format("unit_info_range", "0"));
  EXPECT_EQ(Shown(At("Skills")),
            Format("unit_info_skill", Text("skill_name_Cavalry") + ", " + Text("skill_name_HitAndRun")));
}

TEST_F(PopupUnitInfoTest, WithoutSkillsTheFormatGetsAnEmptyText) {
  Open<PopupUnitInfo>({"Peasant"});
  // The words around the placeholder remain, so this label differs from the wholly blank one
  // expected for an unknown type.
  EXPECT_EQ(Shown(At("Skills")), Format("unit_info_skill", ""));
}

TEST_F(PopupUnitInfoTest, AMissingNameKeyShowsTheKey) {
  Open<PopupUnitInfo>({"Lancer"});
  EXPECT_EQ(Shown(At("Name")), "unit_name_Lancer");
}

TEST_F(PopupUnitInfoTest, ShippedTypesHaveNames) {
  // Passes no units of its own in place of the two from SetUp(), as this test is about the shipped
  // types.
  Configure({});
  for (const auto& [name, unit] : game::ConfigsManager::units()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(english.Has("unit_name_" + name));
    for (game::SkillType s : unit.skills) {
      // The enum value serves as the index into the list of its names, so Cavalry leads to the key
      // "skill_name_Cavalry".
      std::string skill(records::EnumOf<game::SkillType>().names[static_cast<size_t>(s)]);
      EXPECT_TRUE(english.Has("skill_name_" + skill)) << skill;
    }
  }
}

TEST_F(PopupUnitInfoTest, WhatItCannotShowStaysBlankAndIsLoggedOnce) {
  struct Case {
    const char* name;
    game::PopupArgs args;
    const char* shownName;
  };
  // An unknown type still has a text from which to build a name key, so that key is shown. With no
  // argument or a number there is no type name, and the name stays blank too.
  const Case cases[] = {
      {"an unknown type", {"Dragon"}, "unit_name_Dragon"},
      {"no argument", {}, ""},
      {"a number", {7}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the count of errors starts from nothing.
    host::LogCapture log;
    ASSERT_NE(Open<PopupUnitInfo>(c.args), nullptr);
    EXPECT_EQ(Shown(At("Name")), c.shownName);
    for (const char* stat : {"Hp", "Damage", "Speed", "Range", "Skills"})
      EXPECT_EQ(Shown(At(stat)), "") << stat;
    int own = 0;  // a missing name key is the localisation table's to report
    // rfind() with position 0 matches only at the start of the text, so this adds 1 for each error
    // with the popup's own prefix and 0 for others.
    for (const std::string& e : log.Errors()) own += e.rfind("PopupUnitInfo: ", 0) == 0;
    EXPECT_EQ(own, 1);
    // Closes this popup before the next case opens one at the same path; otherwise the lookups
    // could find the old one.
    game::GUIManager::instance->ClearPopups(false);
    driver->Step();
  }
}

TEST_F(PopupUnitInfoTest, TheCloseButtonAndATapBesideTheCardCloseIt) {
  for (const char* where : {"CloseBtn", "BlackSprite"}) {
    SCOPED_TRACE(where);
    Open<PopupUnitInfo>({"Lancer"});
    host::SceneObject* back = rt->Find(At(where));
    ASSERT_NE(back, nullptr);
    // The backdrop is tapped by screen position and the button by its path. Screen y runs up, so
    // on a screen 720 high the tap is at y 710.
    if (std::string(where) == "BlackSprite") {
      // Beside the card: the top left corner of the screen.
      driver->Tap({10, static_cast<float>(rt->Screen().height - 10)});
    } else {
      ASSERT_TRUE(Tap(At(where)));
    }
    driver->StepFrames(20);
    EXPECT_EQ(rt->Find(At("Name")), nullptr);
  }
  // A tap on the card itself keeps it open.
  Open<PopupUnitInfo>({"Lancer"});
  ASSERT_TRUE(Tap(At("Hp")));
  driver->StepFrames(20);
  EXPECT_NE(rt->Find(At("Name")), nullptr);
}

}  // namespace
