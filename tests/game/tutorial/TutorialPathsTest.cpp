/*
 * Checks which object paths in a tutorial can be found in the interface templates, before their
 * objects exist, and which remain unresolved once the live scene is searched too. SetUp() writes
 * the templates first and then starts the interface without a default screen, so a path into a
 * screen or popup has to be answered by its template.
 */
#include <gtest/gtest.h>

#include "game/tutorial/TutorialFixture.h"
#include "game/tutorial/TutorialPaths.h"

namespace tutorialtest {
namespace {

// "Icons" has a first item that can be copied and "Empty" has none, which decides whether a
// numbered child resolves.
constexpr const char* kPooledScreen = R"({
  "components": [ { "type": "PlainScreen" } ],
  "children": [ { "name": "Icons", "children": [ { "name": "0" } ] }, { "name": "Empty" } ]
})";

constexpr const char* kPopupWithButton = R"({
  "components": [ { "type": "Panel" }, { "type": "PlainPopup" } ],
  "children": [ { "name": "NextBtn", "active": false } ]
})";

class TutorialPathsTest : public TutorialTest {
 protected:
  void SetUp() override {
    TutorialTest::SetUp();
    Write("Screens/ScreenB.json", kPooledScreen);
    Write("Popups/PopupEnd.json", kPopupWithButton);
    Start();  // registers the templates; no screen is loaded, no popup open
  }
};

TEST_F(TutorialPathsTest, PathsResolveThroughScreensPopupsAndPoolItems) {
  struct Case {
    const char* path;
    bool resolves;
  };
  // A screen goes by its short name, so "B" stands for Screens/ScreenB.json, while a popup goes by
  // its full file name, as in PopupEnd.
  const Case cases[] = {
      {"UIRoot", true},
      {"UIRoot/ScreenContainer/A/Go", true},  // a screen not loaded yet
      {"UIRoot/ScreenContainer/A/Gone", false},
      {"UIRoot/ScreenContainer/C/Go", false},  // no such screen
      {"UIRoot/ScreenContainer/B/Icons/0", true},
      {"UIRoot/ScreenContainer/B/Icons/4", true},  // a later copy of the first item
      {"UIRoot/ScreenContainer/B/Icons/x", false},
      {"UIRoot/ScreenContainer/B/Empty/0", false},       // nothing to copy
      {"UIRoot/PopupContainer/PopupEnd/NextBtn", true},  // inactive in the template, shown later
      {"UIRoot/PopupContainer/PopupEnd/SkipBtn", false},
      {"UIRoot/PopupContainer/PopupNone", false},
      {"UIRoot/Camera/ScreenA", false},  // screens load only under the screen container
      {"Nowhere", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::ResolvesInInterfaceTemplates(*rt, c.path), c.resolves) << c.path;
}

TEST_F(TutorialPathsTest, UnresolvedPathsAreThoseNeitherInTemplatesNorInTheScene) {
  // No interface template holds this object, so its path resolves through the scene alone. It gets
  // no children, which leaves "HexagonMap/0_0_0" unresolved.
  rt->CreateObject("HexagonMap");
  game::TutorialStepConfig a, b;
  a.target = "HexagonMap";
  a.hand = game::HandConfig{"UIRoot/ScreenContainer/A/Go", {}, true};
  a.ui = game::UICondition{"UIRoot/PopupContainer/PopupEnd", true};
  b.target = "HexagonMap/0_0_0";
  b.button = game::ButtonCondition{"UIRoot/ScreenContainer/A/Start", true};
  // The first step comes twice, yet its paths are listed once. The list keeps the order of first
  // appearance, and within that step target comes before hand and hand before ui.
  Script().steps = {a, b, a};
  EXPECT_EQ(
      game::TutorialObjectPaths(Script()),
      (std::vector<std::string>{"HexagonMap", "UIRoot/ScreenContainer/A/Go", "UIRoot/PopupContainer/PopupEnd",
                                "HexagonMap/0_0_0", "UIRoot/ScreenContainer/A/Start"}));
  EXPECT_EQ(game::UnresolvedTutorialPaths(*rt, Script()),
            (std::vector<std::string>{"HexagonMap/0_0_0", "UIRoot/ScreenContainer/A/Start"}));
}

}  // namespace
}  // namespace tutorialtest
