// A runtime with the shipped interface (templates, the English texts) over a small build: a boot
// scene with the level manager, the interface root and, when asked, the advertising wrapper on a
// fake service, then level scenes that only leave a marker object. Configuration texts are the
// shipped ones unless a test replaces one.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "game/config/ConfigsManager.h"
#include "game/config/GameData.h"
#include "game/hud/AdmobManager.h"
#include "game/levels/LevelManager.h"
#include "game/ui/GUIManager.h"
#include "platform/ads/FakeAdService.h"
#include "platform/host/Assets.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/LocalizationTable.h"
#include "support/GameFixture.h"
#include "support/InterfaceDriver.h"

namespace popuptest {

class PopupTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    testsupport::GameTest::SetUp();
    game::GameData::Instance.reset();
    ASSERT_TRUE(english.Load("en"));
    widgets::Localization::Install(&english);
    Configure({});
  }
  void TearDown() override {
    if (auto* m = game::GUIManager::instance.Get()) rt->DestroyImmediate(m->Object());
    testsupport::GameTest::TearDown();
    game::AdmobManager::makeService = nullptr;
    game::GameData::Instance.reset();
    widgets::Localization::Install(nullptr);
  }

  // Loads the configuration texts, with `replaced` ones ("Configs/tips" → text) in place of
  // the shipped ones.
  void Configure(std::map<std::string, std::string> replaced) {
    testsupport::GameTest::Configure([replaced](const std::string& path) {
      auto it = replaced.find(path);
      return it != replaced.end() ? std::optional<std::string>(it->second)
                                  : host::Assets::ReadText(path + ".json");
    });
  }

  // The boot scene and `levels` marker levels; runs until the first level has loaded.
  void Boot(int levels = 3, bool withAds = true) {
    if (withAds) {
      fake = std::make_shared<ads::FakeAdService>();
      game::AdmobManager::makeService = [this](const ads::AdsConfig&) { return fake; };
    }
    // The game's templates and interface; the scenes are the small build's, whose boot scene
    // leaves the configuration texts as Configure loaded them.
    StartGame({.scenes = false});
    rt->AddScene({"boot", [withAds](host::Runtime& r) {
                    r.CreateObject("LevelManager")->AddComponent<game::LevelManager>();
                    if (withAds) r.CreateObject("AdmobManager")->AddComponent<game::AdmobManager>();
                    r.Instantiate("UI/UIRoot");
                  }});
    for (int i = 1; i <= levels; ++i)
      rt->AddScene({"level", [i](host::Runtime& r) { r.CreateObject("scene" + std::to_string(i)); }});
    rt->LoadScene(0);
    driver->StepFrames(3);
  }

  template <class T>
  T* Open(const game::PopupArgs& args) {
    T* popup = game::GUIManager::instance->CreatePopup<T>(args);
    driver->Step();
    return popup;
  }
  bool Tap(const std::string& path) { return testsupport::TapObject(*driver, path); }
  // The text a label at `path` shows; "(none)" when no active label is there.
  std::string Shown(const std::string& path) const {
    host::SceneObject* o = rt->Find(path);
    auto* label = o ? o->GetComponent<widgets::Label>() : nullptr;
    return label ? label->Shown() : "(none)";
  }
  int Level() const { return game::LevelManager::instance->level; }

  widgets::LocalizationTable english;
  std::shared_ptr<ads::FakeAdService> fake;
};

}  // namespace popuptest
