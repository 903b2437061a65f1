// A runtime with the shipped configuration and every level of the build, booted as the tools
// boot it (no interface): for tests that walk the shipped levels.
#pragma once

#include <gtest/gtest.h>

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/boot/LevelSceneBuilder.h"
#include "game/map/ColumnVisuals.h"
#include "game/units/CharacterArt.h"
#include "game/units/UnitTemplate.h"
#include "support/HostFixture.h"

namespace testsupport {

class ShippedLevelsFixture : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    game::ConfigsManager::ClearAll();  // the shipped texts, read by the boot scene
    game::RegisterColumnVisuals(rt->GetTemplates());
    game::RegisterCharacterArt(rt->GetTemplates());
    game::RegisterUnitTemplate(rt->GetTemplates());
    game::AddScenes(*rt, [](host::Runtime& r) {
      r.CreateObject("ConfigsManager")->AddComponent<game::ConfigsManager>();
    });
    rt->LoadScene(0);
    driver->Step();
  }
  void TearDown() override {
    game::ConfigsManager::ClearAll();
    HostTest::TearDown();
  }
  int LevelCount() const { return rt->SceneCount() - 1; }
  // Loads level `level` (0 first) and runs its first frame; the controller, or none.
  game::GameManager* LoadLevel(int level) {
    rt->LoadScene(level + 1);
    driver->Step();
    return game::GameManager::instance.Get();
  }
};

}  // namespace testsupport
