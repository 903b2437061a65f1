#include "game/hud/LevelsEntry.h"

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/config/GameData.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupNames.h"
#include "platform/widgets/Anchor.h"

namespace game {

bool TutorialUnderWay() {
  return ConfigsManager::tutorial && GameData::Instance &&
         GameData::Instance->tutorial < static_cast<int>(ConfigsManager::tutorial->steps.size());
}

bool OpenLevelMap() {
  GUIManager* ui = GUIManager::instance.Get();
  // Between levels (a load under way) there is no battle to come back to.
  if (!ui || !GameManager::instance) return false;
  return ui->CreatePopupOfClass(POPUP_LEVELS) != nullptr;
}

void LevelsEntry::OnCreated() {
  OnMessage("OnLevelsBtnClick", [this] { OnLevelsBtnClick(); });
}

void LevelsEntry::OnLevelsBtnClick() {
  GUIManager* ui = GUIManager::instance.Get();
  // One menu at a time; the button is under every popup's backdrop anyway.
  if (ui && ui->activedPopupCount == 0 && Wanted()) OpenLevelMap();
}

bool LevelsEntry::Wanted() const {
  if (TutorialUnderWay()) return false;
  const widgets::Widget* cover = coveredBy.Get(Object());
  const host::SceneObject* b = button.Get(Object());
  const auto* w = b ? b->GetComponent<widgets::Widget>() : nullptr;
  if (!cover || !w || !cover->Object().ActiveInHierarchy()) return true;
  // Where the button stands once laid out, also while it is hidden.
  widgets::WorldRect r = w->GetWorldRect();
  if (const auto* anchor = b->GetComponent<widgets::Anchor>())
    if (std::optional<host::Vec3> at = anchor->PinnedPosition()) {
      const host::Vec3 by = *at - b->Position();
      r = {r.min + by, r.max + by};
    }
  const widgets::WorldRect c = cover->GetWorldRect();
  return r.max.x <= c.min.x || c.max.x <= r.min.x || r.max.y <= c.min.y || c.max.y <= r.min.y;
}

void LevelsEntry::OnTick() {
  if (host::SceneObject* b = button.Get(Object()); b && b->ActiveSelf() != Wanted()) b->SetActive(Wanted());
}

bool LevelsEntry::TickWaits() const {
  const host::SceneObject* b = button.Get(Object());
  return !b || b->ActiveSelf() == Wanted();
}

}  // namespace game
