// The tutorial runner over a small interface: a screen "A" with two buttons ("Go" low, "Other"
// high) and a "Flag" object that tests hide to finish a step, the shipped tutorial template, a
// script given by the test and a fresh progress record.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <type_traits>

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/config/GameData.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/InterfaceFixture.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ComponentTypes.h"

namespace tutorialtest {

class PlainScreen : public game::ScreenBase {
 public:
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<PlainScreen>(*this); }
  template <class V>
  void describe(V& v) {
    ScreenBase::describe(v);
  }
};

class PlainPopup : public game::PopupBase {
 public:
  template <class V>
  void describe(V& v) {
    PopupBase::describe(v);
  }
};

inline constexpr const char* kScreen = R"({
  "components": [ { "type": "Widget", "size": [1280, 720] }, { "type": "PlainScreen" } ],
  "children": [
    { "name": "Go", "position": [0, -200, 0],
      "components": [ { "type": "Sprite", "spriteName": "white", "size": [200, 80] },
                      { "type": "BoxCollider" }, { "type": "Button" } ] },
    { "name": "Other", "position": [0, 200, 0],
      "components": [ { "type": "Sprite", "spriteName": "white", "size": [200, 80] },
                      { "type": "BoxCollider" }, { "type": "Button" } ] },
    { "name": "Flag" } ]
})";

inline constexpr const char* kPopup =
    R"({ "components": [ { "type": "Panel" }, { "type": "PlainPopup" } ] })";

inline constexpr const char* kGo = "UIRoot/ScreenContainer/A/Go";
inline constexpr const char* kOther = "UIRoot/ScreenContainer/A/Other";
inline constexpr const char* kFlag = "UIRoot/ScreenContainer/A/Flag";

inline std::string ShippedText(const std::string& path) {
  std::ifstream in(std::string(SKIRMISH_ASSETS_DIR) + "/" + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A step that waits until Flag is hidden; with a hand on `handTarget` when given.
inline game::TutorialStepConfig WaitForFlag(const std::string& handTarget = "", bool showMask = true) {
  game::TutorialStepConfig s;
  s.id = "wait";
  s.ui = game::UICondition{kFlag, false};
  if (!handTarget.empty()) s.hand = game::HandConfig{handTarget, {}, showMask};
  s.boxSize = {240, 120};
  return s;
}

class TutorialTest : public testsupport::InterfaceTest {
 protected:
  static void SetUpTestSuite() {
    game::RegisterTutorialTypes();
    widgets::ComponentTypes::Register<PlainScreen>("PlainScreen");
    widgets::ComponentTypes::Register<PlainPopup>("PlainPopup");
  }
  void SetUp() override {
    InterfaceTest::SetUp();
    Write("UI/Tutorial.json", ShippedText("UI/Tutorial.json"));
    Write("Screens/ScreenA.json", kScreen);
    Write("Popups/PlainPopup.json", kPopup);
    game::GameData::Instance = std::make_unique<game::GameData>();
    game::ConfigsManager::tutorial = game::TutorialConfig{};
    game::ConfigsManager::tutorial->camSize = 4;
  }
  void TearDown() override {
    InterfaceTest::TearDown();
    game::GameData::Instance.reset();
    game::ConfigsManager::tutorial.reset();
  }

  game::TutorialConfig& Script() { return *game::ConfigsManager::tutorial; }
  game::GameData& Data() { return *game::GameData::Instance; }

  // The interface with screen A, then a battle controller (not run: its level is not loaded)
  // with a touch controller stand-in, then the runner, which starts on the next frame.
  game::TutorialManager& StartRunner(int autoFinishIndex = 0) {
    Start("A");
    auto gmObj = rt->CreateObject("GameManager");
    auto& gm = gmObj->AddComponent<game::GameManager>();
    gm.SetEnabled(false);
    // Whatever type the controller's touch field holds: only its on/off switch matters here.
    using Touch = std::remove_pointer_t<decltype(gm.touchInputController.Get())>;
    Touch& t = gmObj->AddComponent<Touch>();
    gm.touchInputController = decltype(gm.touchInputController)(&t);
    touch = &t;
    auto obj = rt->Instantiate("UI/Tutorial");
    auto* runner = obj->GetComponent<game::TutorialManager>();
    runner->autoFinishIndex = autoFinishIndex;
    driver->Step();
    return *runner;
  }
  host::SceneObject* Find(const char* path) { return rt->Find(path); }
  // Counts the clicks that reach the button at `path`.
  int* CountClicks(const char* path) {
    auto counter = std::make_shared<int>(0);
    counters_.push_back(counter);
    Find(path)->GetComponent<widgets::Button>()->OnClicked.Subscribe([counter] { ++*counter; });
    return counter.get();
  }

  host::Behaviour* touch = nullptr;

 private:
  std::vector<std::shared_ptr<int>> counters_;
};

}  // namespace tutorialtest
