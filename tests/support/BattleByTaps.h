// The shipped game played by taps on what is drawn, for the flows around a battle: start on a
// level, arm a unit type by its icon, tap a column where it is drawn, tap interface objects
// also while the level stands still (game time does not pass there, so frames are counted).
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "platform/host/Audio.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/UIInput.h"
#include "support/ShippedGame.h"

namespace testsupport {

class BattleByTapsTest : public ShippedGameTest {
 protected:
  BattleByTapsTest() { tutorialDone = true; }
  // What the battles asked to play is not left for the next test to hear.
  void TearDown() override {
    host::Audio::TakeRequests();
    ShippedGameTest::TearDown();
  }

  // A player with the tutorial behind them, on `level` (0-based), the game booted again.
  void StartOn(int level) {
    game::GameData seen;
    seen.tutorial = 1 << 20;
    seen.level = level;
    rt->Prefs().SetString(game::GameData::KEY, seen.ToSavedText());
    RestartGame();
  }

  // Taps "UIRoot/" + path and steps a fifth of a second of frames, whether time passes or not.
  bool TapFrames(const std::string& path) {
    bool drawn = TapObject(*driver, "UIRoot/" + path);
    driver->StepFrames(12);
    return drawn;
  }

  // Arms `type` by its icon, then taps `column` where it is drawn. False when either is not
  // there to tap (the icon missing, the column off screen or under the interface).
  bool Place(const std::string& type, int column) {
    game::GameManager& gm = Battle();
    auto at = std::find(gm.unitNames.begin(), gm.unitNames.end(), type);
    if (at == gm.unitNames.end()) return false;
    if (gm.spawningUnit != at - gm.unitNames.begin())
      if (!Tap(std::string(kIcons) + std::to_string(at - gm.unitNames.begin()))) return false;
    game::HexColumn* c = gm.map->GetColumAt(column);
    if (!c) return false;
    host::Vec3 p = rt->MainCamera()->WorldToScreen(c->Object().Position());
    host::Vec2 screen{p.x, p.y};
    if (screen.x <= 0 || screen.y <= 0 || screen.x >= rt->Screen().width || screen.y >= rt->Screen().height ||
        widgets::HitTest(*rt, screen) != nullptr) {
      ADD_FAILURE() << "column " << column << " is not tappable at " << screen.x << "," << screen.y;
      return false;
    }
    driver->Tap(screen);
    driver->RunFor(0.1);
    return true;
  }
  bool PlaceAll(const std::vector<std::pair<std::string, int>>& army) {
    for (const auto& [type, column] : army)
      if (!Place(type, column)) {
        ADD_FAILURE() << "could not place " << type << " on column " << column;
        return false;
      }
    return true;
  }

  // The player's army as it stands: (type, column) in placement order.
  std::vector<std::pair<std::string, int>> Fielded() {
    std::vector<std::pair<std::string, int>> out;
    for (const host::Ref<game::Unit>& u : Battle().units)
      if (u) out.emplace_back(u->unitName, u->column);
    return out;
  }
  std::string MoneyShown() {
    return Ui("ScreenContainer/Game/MoneyLbl")->GetComponent<widgets::Label>()->text;
  }
  bool StartEnabled() {
    return Ui("ScreenContainer/Game/StartBtn")->GetComponent<widgets::Button>()->isEnabled;
  }

  static constexpr const char* kIcons = "ScreenContainer/Game/SpawnUnitGrp/UnitIcons/";
  static constexpr const char* kEndPopup = "PopupContainer/PopupGameEnd";
  static constexpr const char* kPause = "PopupContainer/PopupPause";
};

}  // namespace testsupport
