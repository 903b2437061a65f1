// The sandbox over the battle screen: a switch between the player's side and the enemy's for
// the taps that place and select, and the run of sandbox battles — the level's enemies as the
// starting enemy army, both armies kept across "again" and "edit armies" (the level reloaded and
// the pair placed anew), the result popup, and saving the pair as a replay. It lives under the
// interface root, which survives the level reloads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/battle/TeamEnum.h"
#include "platform/host/Behaviour.h"
#include "platform/host/Event.h"
#include "platform/host/Handle.h"
#include "platform/host/Math.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"
#include "tools/play/SandboxArmy.h"

namespace game {

class GameManager;

class SandboxHud : public host::Behaviour {
 public:
  static host::Ref<SandboxHud> instance;

  widgets::Link<widgets::Button> playerSideBtn;
  widgets::Link<widgets::Button> enemySideBtn;
  std::string playerSprite;  // the look of each side's button while it is chosen
  std::string enemySprite;
  std::string otherSprite;  // ... and while it is not

  // The scene index of the level played; the level reloads by it.
  int sceneIndex = 1;
  // Writes the pair as a replay; the text to show (where it went, or why not). Set by the app.
  std::function<std::string(const std::vector<SandboxUnit>& army)> saveReplay;

  void OnPlayerSideBtnClick() { SetSide(TeamEnum::Ally); }
  void OnEnemySideBtnClick() { SetSide(TeamEnum::Enemy); }
  void SetSide(TeamEnum side);
  TeamEnum Side() const { return side_; }

  // The pair as it stood at the last Start; before that, as the sandbox last placed it.
  const std::vector<SandboxUnit>& Armies() const { return armies_; }
  // Places `army` in place of what stands on the field (before Start); "" or why not.
  std::string SetArmies(std::vector<SandboxUnit> army);
  // The same pair again from the start: the level reloaded, the pair placed, Start.
  void Again();
  // Back to placing, with the pair as it stood at Start.
  void EditArmies();
  std::string SaveReplay();

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<SandboxHud>(*this); }

  template <class V>
  void describe(V& v) {
    v("playerSideBtn", playerSideBtn);
    v("enemySideBtn", enemySideBtn);
    v("playerSprite", playerSprite);
    v("enemySprite", enemySprite);
    v("otherSprite", otherSprite);
    v("sceneIndex", sceneIndex);
  }

 protected:
  void OnCreated() override;
  void OnTick() override;
  void OnDestroyed() override;

 private:
  void Configure(GameManager& gm);
  // Every unit type is more icons than a narrow screen holds on one line: wrap them, and lift
  // the battle screen's buttons over the taller panel.
  void FitIcons();
  void Reload(bool start);
  void ShowSide();

  TeamEnum side_ = TeamEnum::Ally;
  std::vector<SandboxUnit> armies_;
  bool armiesKnown_ = false;  // false until the first level shows its enemies
  bool startWhenPlaced_ = false;
  host::Ref<GameManager> configured_;
  host::Subscription<> started_;
  host::Vec2 fittedFor_{-1, -1};  // (visible width, icons) of the last fit
  float lifted_ = 0;              // how far the buttons stand lifted now
};

}  // namespace game
