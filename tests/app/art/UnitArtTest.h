// The front end's fixture with the shipped units' art and configuration loaded, for tests that
// draw units (the unit icons, the menu icon).
#pragma once

#include "frontend/support/FrontendTest.h"
#include "game/config/ConfigsManager.h"
#include "game/units/CharacterArt.h"
#include "game/units/UnitTemplate.h"

namespace frontendtest {

class UnitArtTest : public FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    game::RegisterCharacterArt(rt->GetTemplates());
    game::RegisterUnitTemplate(rt->GetTemplates());
    game::ConfigsManager::LoadAllConfigs();
  }
  void TearDown() override {
    game::ConfigsManager::ClearAll();
    FrontendTest::TearDown();
  }
};

}  // namespace frontendtest
