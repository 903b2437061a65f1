// A runtime with the shipped configuration and every level of the build, booted as the tools
// boot it (no interface): for tests that walk the shipped levels.
#pragma once

#include <gtest/gtest.h>

#include "game/battle/GameManager.h"
#include "support/GameFixture.h"

namespace testsupport {

class ShippedLevelsFixture : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartGame(game::kToolStart);  // the shipped texts, read by the boot scene
    driver->Step();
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
