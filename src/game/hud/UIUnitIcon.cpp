#include "game/hud/UIUnitIcon.h"

#include <fmt/core.h>

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "platform/host/Log.h"
#include "platform/host/SceneObject.h"

namespace game {

void UIUnitIcon::OnFirstFrame() {
  moneyChanged_ = host::Subscription<>(GameManager::OnMoneyChanged, [this] { UpdateMoney(); });
}

void UIUnitIcon::SetUnit(int i, const std::string& unit) {
  unitName = unit;
  index = i;
  if (widgets::Sprite* s = icon.Get(Object())) s->spriteName = "icon_unit_" + unit;
  // By key, so the name follows a change of language.
  if (widgets::Label* name = nameLbl.Get(Object())) name->key = "unit_name_" + unit;
  if (widgets::Label* cost = costLbl.Get(Object())) {
    auto it = ConfigsManager::units().find(unit);
    cost->SetText(it == ConfigsManager::units().end() ? std::string("?") : fmt::format("{0}", it->second.cost));
  }
  UpdateMoney();
}

void UIUnitIcon::UpdateMoney() {
  // Its own flag, not the hierarchy: a level loads while the placement group is still hidden.
  if (!Object().ActiveSelf()) return;
  if (unitName.empty()) host::Log::Info(Object().Name());
  widgets::Label* cost = costLbl.Get(Object());
  GameManager* gm = GameManager::instance.Get();
  if (!cost || !gm) return;
  // An index the level no longer has (icons outlive levels) counts as unaffordable.
  const bool known = index >= 0 && index < static_cast<int>(gm->unitNames.size());
  cost->color = known && gm->CheckEnoughMoneyForUnit(index) ? costDefaultColor : noMoneyColor;
}

void UIUnitIcon::SetSelected(bool selected) {
  widgets::Sprite* f = frame.Get(Object());
  const std::string& look = selected ? selectedFrameSprite : frameSprite;
  if (f && !look.empty()) f->spriteName = look;
}

void UIUnitIcon::SetNew(bool isNew) {
  if (host::SceneObject* mark = newMark.Get(Object())) mark->SetActive(isNew);
}

bool UIUnitIcon::IsNew() {
  host::SceneObject* mark = newMark.Get(Object());
  return mark && mark->ActiveSelf();
}

}  // namespace game
