// The pause menu, opened by the back key (Escape) or the pause button on the battle screen:
// Resume, Play again, Levels (the level map, once the tutorial is over), Settings and, where the
// platform lets the game close itself, Quit. While
// it is open the level stands still (Runtime::HoldScene) and goes on exactly where it was.
#pragma once

#include "game/ui/PopupBase.h"
#include "game/ui/PopupNames.h"
#include "platform/widgets/Link.h"

namespace game {

class GameManager;

class PopupPause : public PopupBase {
 public:
  static constexpr const char* CLASS_NAME = POPUP_PAUSE;

  widgets::Link<host::SceneObject> quitBtn;    // left out where the game cannot quit
  widgets::Link<host::SceneObject> levelsBtn;  // left out while the tutorial runs
  widgets::Link<host::SceneObject> buttons;    // the column of buttons, closed up without those
  float buttonStep = 0;                        // its buttons' spacing, to close up by

  void OnCreate(const PopupArgs& args) override;
  void OnDismiss() override;
  void OnResumeBtnClick();
  void OnPlayAgainBtnClick();
  void OnLevelsBtnClick();
  void OnSettingsBtnClick();
  void OnQuitBtnClick();

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<PopupPause>(*this); }

  template <class V>
  void describe(V& v) {
    PopupBase::describe(v);
    v("quitBtn", quitBtn);
    v("levelsBtn", levelsBtn);
    v("buttons", buttons);
    v("buttonStep", buttonStep);
  }

 protected:
  void OnCreated() override;
  void OnTick() override;
  void OnDestroyed() override;

 private:
  host::Ref<GameManager> paused_;  // the battle it holds
};

}  // namespace game
