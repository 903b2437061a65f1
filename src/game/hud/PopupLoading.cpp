#include "game/hud/PopupLoading.h"

#include "game/config/ConfigsManager.h"
#include "game/ui/PopupArgReader.h"

namespace game {

void PopupLoading::OnCreate(const PopupArgs& args) {
  {
    PopupArgReader read(CLASS_NAME, args, {"background: colour", "texts: list of text"}, 0);
    if (const host::Color* color = read.Get<host::Color>(0)) SetBackgroundColor(*color);
    if (read.Has(1)) SetTextAnim(read.Texts(1), 0.5f);
  }
  if (widgets::Label* tip = tipText.Get(Object())) {
    // Tips are localisation keys. With none configured the tip line stays away rather than
    // showing an entry that is not there.
    std::string key = ConfigsManager::RandomTip();
    tip->key = key;
    tip->Object().SetActive(!key.empty());
  }
}

void PopupLoading::SetBackgroundColor(host::Color color) {
  if (widgets::Sprite* back = blackSprite.Get(Object())) back->color = color;
}

void PopupLoading::SetTextAnim(std::vector<std::string> texts, float timeDelay) {
  strs = std::move(texts);
  textIndex = 0;
  // One cycle at a time: a second call replaces the first rather than doubling its pace.
  if (cycle_) StopRoutine(cycle_);
  cycle_ = StartRoutine(ChangeText(timeDelay));
}

host::Routine PopupLoading::ChangeText(float delay) {
  for (;;) {
    if (widgets::Label* l = label.Get(Object()))
      l->SetText(textIndex < static_cast<int>(strs.size()) ? strs[textIndex] : std::string());
    co_await host::Seconds(delay);
    textIndex = strs.empty() ? 0 : (textIndex + 1) % static_cast<int>(strs.size());
  }
}

}  // namespace game
