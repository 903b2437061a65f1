// The front end's fixture with the shipped units' art and configuration loaded, for tests that
// draw units (the unit icons, the menu icon).
#pragma once

#include "frontend/support/FrontendTest.h"
#include "game/config/ConfigsManager.h"
#include "support/GameFixture.h"

namespace frontendtest {

class UnitArtTest : public testsupport::GameFixture<FrontendTest> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartGame(testsupport::kTemplatesOnly);
    game::ConfigsManager::LoadAllConfigs();
  }
};

}  // namespace frontendtest
