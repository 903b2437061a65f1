#include "game/hud/StartHint.h"

#include <algorithm>
#include <climits>

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/ui/LocalisedFormat.h"
#include "game/units/Unit.h"
#include "platform/host/Runtime.h"

namespace game {
namespace {

int CostOf(const std::string& type) {
  auto it = ConfigsManager::units().find(type);
  return it == ConfigsManager::units().end() ? INT_MAX : it->second.cost;
}

}  // namespace

std::string StartHintText(const GameManager& gm) {
  if (gm.Started() || gm.freePlacement || !gm.CheckEnoughMoneyForAnyUnit()) return {};
  const bool placed =
      std::any_of(gm.units.begin(), gm.units.end(), [](const host::Ref<Unit>& u) { return bool(u); });
  if (!placed) return LocalisedFormat("start_hint_first");
  int cheapest = INT_MAX;
  for (const std::string& type : gm.unitNames) cheapest = std::min(cheapest, CostOf(type));
  // A type that spends the budget down to where it buys nothing: the one armed, else the first.
  auto lastOne = [&](int i) {
    if (i < 0 || i >= static_cast<int>(gm.unitNames.size())) return false;
    const int cost = CostOf(gm.unitNames[static_cast<size_t>(i)]);
    return cost <= gm.money && gm.money - cost < cheapest;
  };
  int pick = lastOne(gm.spawningUnit) ? gm.spawningUnit : -1;
  for (int i = 0; pick < 0 && i < static_cast<int>(gm.unitNames.size()); ++i)
    if (lastOne(i)) pick = i;
  if (pick < 0) return LocalisedFormat("start_hint_spend", gm.money);
  const std::string name =
      widgets::Localization::Current().Get("unit_name_" + gm.unitNames[static_cast<size_t>(pick)], true);
  return LocalisedFormat("start_hint_buy_one", gm.money, name);
}

void StartHint::OnCreated() {
  OnMessage("OnStartBtnDisabledClick", [this] { OnStartBtnDisabledClick(); });
}

void StartHint::OnFirstFrame() {
  Hide();
}

void StartHint::OnStartBtnDisabledClick() {
  GameManager* gm = GameManager::instance.Get();
  widgets::Label* label = note.Get(Object());
  const std::string text = gm ? StartHintText(*gm) : std::string();
  if (!label || text.empty()) return;
  label->SetText(text);
  label->Object().SetActive(true);
  shownFor_ = 0;
}

bool StartHint::Shown() const {
  return shownFor_ >= 0;
}

void StartHint::OnTick() {
  if (shownFor_ < 0) return;
  // Real time: the hint is read at the player's pace, whatever the battle speed or a tutorial
  // step's time scale.
  shownFor_ += GetRuntime().GetTime().unscaledDeltaTime;
  GameManager* gm = GameManager::instance.Get();
  const std::string text = gm ? StartHintText(*gm) : std::string();
  // Gone once it has been read, or once Start opens; while it shows it follows the budget.
  if (shownFor_ >= seconds || text.empty()) return Hide();
  if (widgets::Label* label = note.Get(Object()); label && label->text != text) label->SetText(text);
}

void StartHint::Hide() {
  shownFor_ = -1;
  if (widgets::Label* label = note.Get(Object())) label->Object().SetActive(false);
}

}  // namespace game
