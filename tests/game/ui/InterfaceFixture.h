// A runtime with an interface built from small template files written for the test into a
// temporary resource folder, so each test shows exactly the layout it needs.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "game/boot/Interface.h"
#include "game/ui/GUIManager.h"
#include "platform/host/Assets.h"
#include "support/HostFixture.h"
#include "support/InterfaceDriver.h"

namespace testsupport {

// The interface root every test starts from; "%DEFAULT%" is the default screen's name.
inline constexpr const char* kTestRoot = R"({
  "position": [0, -1000, 0],
  "components": [
    { "type": "UIRoot" }, { "type": "UIInput" },
    { "type": "GUIManager", "uiCamera": "Camera", "popUpContainer": "PopupContainer",
      "ScreenContainer": "ScreenContainer", "defaultScreen": "%DEFAULT%" } ],
  "children": [
    { "name": "Camera", "position": [0, 0, -1000], "components": [ { "type": "Camera" } ] },
    { "name": "ScreenContainer", "components": [ { "type": "Panel" } ] },
    { "name": "PopupContainer" } ]
})";

class InterfaceTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    previousRoot_ = host::Assets::Root();
    host::Assets::SetRoot(assets.Path());
  }
  void TearDown() override {
    if (auto* m = game::GUIManager::instance.Get()) rt->DestroyImmediate(m->Object());
    HostTest::TearDown();
    host::Assets::SetRoot(previousRoot_);
  }

  // Writes `text` as the resource `path` ("Popups/PopupA.json").
  void Write(const std::string& path, const std::string& text) {
    auto file = assets.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // Writes the root with `defaultScreen`, registers every template and creates the root.
  game::GUIManager& Start(const std::string& defaultScreen = "") {
    std::string root = kTestRoot;
    root.replace(root.find("%DEFAULT%"), 9, defaultScreen);
    Write("UI/UIRoot.json", root);
    game::RegisterInterface(*rt);
    rt->Instantiate("UI/UIRoot");
    driver->Step();
    return *game::GUIManager::instance;
  }

  TempDir assets;

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace testsupport
