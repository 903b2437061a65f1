/*
 * Draws a level's par army as outlines and keeps them in step with the units on the field.
 * OnLevelLoaded takes pooled items and fills `entries_`; after that, spawn and despawn events only
 * switch those items on or off, the tick rescales them to the camera, and the start of the battle
 * empties the list.
 */
#include "game/hud/HintOutlines.h"

#include <algorithm>

#include "game/config/ConfigsManager.h"
#include "game/hud/UIFollowTarget.h"
#include "game/ui/GUIManager.h"
#include "game/units/Unit.h"
#include "platform/host/Camera.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UIRoot.h"

namespace game {

void HintOutlines::OnFirstFrame() {
  spawned_ = host::Subscription<Unit*>(GameManager::OnUnitSpawned, [this](Unit*) { Refresh(); });
  despawned_ = host::Subscription<Unit*>(GameManager::OnUnitDespawned, [this](Unit*) { Refresh(); });
  levelLoaded_ = host::Subscription<>(GameManager::OnLevelLoaded, [this] { OnLevelLoaded(); });
  gameStarted_ = host::Subscription<>(GameManager::OnGameStarted, [this] { Clear(); });
  // A controller that made the interface itself announced its level before this existed.
  if (GameManager* gm = GameManager::instance.Get(); gm && !gm->unitNames.empty() && !gm->Started())
    OnLevelLoaded();
}

void HintOutlines::OnTick() {
  const widgets::UIRoot* root = widgets::UIRoot::instance.Get();
  const host::Camera* cam = GetRuntime().MainCamera();
  if (entries_.empty() || !root || !cam || cam->orthographicSize <= 0 || ringWidth <= 0) return;
  // With 720 interface units over a view 12 world units high, one world unit is 60; a `worldWidth`
  // of 0.9 gives 54, within 40 to 110, and a ring of 92 is scaled by about 0.59.
  const float perWorld = root->VisibleSize().y / cam->ViewHeight();  // interface units per world unit
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
  const float width = std::clamp(worldWidth * perWorld, minWidth, std::max(minWidth, maxWidth));
  const float scale = width / ringWidth;
  for (Entry& e : entries_)
    if (host::SceneObject* item = e.item.Get()) item->SetLocalScale({scale, scale, 1});
}

void HintOutlines::OnDestroyed() {
  spawned_.Reset();
  despawned_.Reset();
  levelLoaded_.Reset();
  gameStarted_.Reset();
}

void HintOutlines::OnLevelLoaded() {
  GameManager* gm = GameManager::instance.Get();
  // The first frame and the event can both report the same level. Noting the controller before the
  // hint request is taken means the request is asked for once per controller.
  if (gm && gm == loadedFor_.Get()) return;
  loadedFor_ = host::Ref<GameManager>(gm);
  Clear();
  GUIManager* ui = GUIManager::instance.Get();
  if (!gm || !ui || !TakeHintRequest(gm->Level())) return;
  const auto& levels = ConfigsManager::levels;
  // A level past the end of the configured list has no par to draw.
  if (gm->Level() >= static_cast<int>(levels.size())) return;
  const auto& par = levels[static_cast<size_t>(gm->Level())].par;
  if (!par) return;
  // The par's columns are checked against the level's map with the par itself (`check`).
  for (const HintUnit& unit : ParArmy(*par)) {
    auto* follow = ui->GetObjectFromPool<UIFollowTarget>(Object());
    if (!follow) continue;
    follow->SetTargetPos(gm->GetColumnPosition(unit.column));
    if (host::SceneObject* icon = follow->Object().FindChild("Icon"))
      if (auto* sprite = icon->GetComponent<widgets::Sprite>())
        sprite->spriteName = "icon_unit_" + unit.unitName;
    entries_.push_back({unit, host::Ref<host::SceneObject>(&follow->Object())});
  }
  OnTick();  // sized before the first frame draws them
  Refresh();
}

void HintOutlines::Refresh() {
  GameManager* gm = GameManager::instance.Get();
  // An outline hides only for a living ally that matches both type and column, so the right type
  // one column off leaves it showing. All units are checked again on each change, which also
  // brings an outline back after a recall.
  for (Entry& e : entries_) {
    host::SceneObject* item = e.item.Get();
    if (!item) continue;
    bool placed = false;
    if (gm)
      for (const host::Ref<Unit>& u : gm->units)
        placed = placed || (u && !u->died && u->team == TeamEnum::Ally && u->unitName == e.unit.unitName &&
                            u->column == e.unit.column);
    item->SetActive(!placed);
  }
}

void HintOutlines::Clear() {
  // The items came from the pool, so they are switched off and not destroyed; only the entries are
  // dropped.
  for (Entry& e : entries_)
    if (host::SceneObject* item = e.item.Get()) item->SetActive(false);
  entries_.clear();
}

std::vector<HintUnit> HintOutlines::Shown() const {
  std::vector<HintUnit> out;
  // Outlines that Refresh has hidden keep their entries but are left out here.
  for (const Entry& e : entries_)
    if (const host::SceneObject* item = e.item.Get(); item && item->ActiveSelf()) out.push_back(e.unit);
  return out;
}

}  // namespace game
