// A runtime with the game started through its boot (game/boot/GameSetup) and the configuration
// texts cleared before and after each test, so no test sees another's.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/boot/GameSetup.h"
#include "game/config/ConfigsManager.h"
#include "support/HostFixture.h"

namespace testsupport {

// The game as a player starts it, less what a headless test does not run: no advertising (a
// test that wants it asks for it) and no battle speed keys.
inline constexpr game::GameStart kPlayerStart{.ads = false, .battleSpeed = false};
// The game's templates only, for a test that builds its own scenes; no interface.
inline constexpr game::GameStart kTemplatesOnly{.interface = false, .scenes = false};

// Over any fixture with a runtime `rt` (HostTest, or one derived from it).
template <class Base>
class GameFixture : public Base {
 protected:
  void SetUp() override {
    game::ConfigsManager::ClearAll();
    Base::SetUp();
  }
  void TearDown() override {
    Base::TearDown();
    game::ConfigsManager::ClearAll();
  }

  // Starts the game in the current runtime; the interface's first problem, "" when none.
  std::string StartGame(const game::GameStart& start = kPlayerStart) {
    return game::StartGame(*this->rt, start);
  }

  // Loads the configuration texts through `read` ("Configs/unit" → text, or none) in place of
  // the shipped files.
  static void Configure(game::ConfigsManager::LoadTextAssetFunction read) {
    game::ConfigsManager::ClearAll();
    game::ConfigsManager::loadTextAssetFunction = std::move(read);
    game::ConfigsManager::LoadAllConfigs();
  }
};

using GameTest = GameFixture<HostTest>;

}  // namespace testsupport
