// The loading popup, shown while a level scene loads: a random tip from the configuration, and
// optionally a background colour and a list of texts it cycles through.
#pragma once

#include <string>
#include <vector>

#include "game/ui/PopupBase.h"
#include "game/ui/PopupNames.h"
#include "platform/host/Routine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Link.h"
#include "platform/widgets/Sprite.h"

namespace game {

class PopupLoading : public PopupBase {
 public:
  static constexpr const char* CLASS_NAME = POPUP_LOADING;

  widgets::Link<widgets::Sprite> blackSprite;
  widgets::Link<widgets::Label> label;    // the cycling texts
  widgets::Link<widgets::Label> tipText;  // shows a tip's localised text; hidden when there are none

 private:
  std::vector<std::string> strs;
  int textIndex = 0;

 public:
  // Arguments, all optional: position 0, the background colour; position 1, texts to cycle.
  void OnCreate(const PopupArgs& args) override;
  void SetBackgroundColor(host::Color color);
  // Cycles `strs` on the label, one every `timeDelay` seconds of game time.
  void SetTextAnim(std::vector<std::string> texts, float timeDelay);
  int TextIndex() const { return textIndex; }

  template <class V>
  void describe(V& v) {
    PopupBase::describe(v);
    v("blackSprite", blackSprite);
    v("label", label);
    v("tipText", tipText);
  }

 private:
  host::Routine ChangeText(float delay);
  host::RoutineHandle cycle_;
};

}  // namespace game
