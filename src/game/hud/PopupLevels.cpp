/*
 * Shows the level map one page at a time and starts the level that is tapped. OnCreate holds the
 * scene and opens the page of the current level; ShowPage places the nodes and has LayRoad join
 * them, both reusing the children they already have. OnTick records where the pointer went down
 * and turns the page on a swipe, while Slid lets click handlers ignore a click that ends a drag.
 * The hold on the scene must be released on each way out, through OnDismiss or OnDestroyed.
 */
#include "game/hud/PopupLevels.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "game/battle/GameManager.h"
#include "game/config/Campaign.h"
#include "game/config/DailyRecord.h"
#include "game/config/GameData.h"
#include "game/hud/UILevelNode.h"
#include "game/levels/DailyChallenge.h"
#include "game/levels/LevelManager.h"
#include "game/ui/LocalisedFormat.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UIRoot.h"

namespace game {
namespace {

// The item at `index` of a container whose first child is the template: made when missing.
host::SceneObject* ItemAt(host::Runtime& runtime, host::SceneObject& container, int index) {
  // An empty container has no template to copy, so callers must cope with null.
  if (container.ChildCount() == 0) return nullptr;
  host::SceneObject* item = index < container.ChildCount()
                                ? container.Child(index)
                                : runtime.Clone(*container.Child(0), &container).Get();
  if (item) item->SetActive(true);
  return item;
}

// Spare items are hidden and not destroyed, so a fuller page can show them again through ItemAt.
void HideFrom(host::SceneObject& container, int index) {
  for (int i = index; i < container.ChildCount(); ++i) container.Child(i)->SetActive(false);
}

// The level being played: the level manager's, or a tool's battle's, else the level reached
// (also while the daily challenge is played: the map opens where the campaign stands).
int CurrentLevel() {
  if (const LevelManager* levels = LevelManager::instance.Get())
    return levels->PlayingDaily() ? LevelManager::LevelReached() : levels->level;
  if (const GameManager* gm = GameManager::instance.Get()) return gm->Level();
  return LevelManager::LevelReached();
}

int StarsOn(int level) {
  if (!Campaign::Instance) return 0;
  const std::optional<LevelBest> best = Campaign::Instance->Best(level);
  return best ? best->stars : 0;
}

}  // namespace

void PopupLevels::OnCreated() {
  OnMessage("OnLevelNodeClick", [this] { OnLevelNodeClick(); });
  OnMessage("OnLockedNodeClick", [this] { OnLockedNodeClick(); });
  OnMessage("OnDailyBtnClick", [this] { OnDailyBtnClick(); });
  OnMessage("OnPrevPageBtnClick", [this] { OnPrevPageBtnClick(); });
  OnMessage("OnNextPageBtnClick", [this] { OnNextPageBtnClick(); });
  OnMessage("OnCloseBtnClick", [this] { OnCloseBtnClick(); });
}

void PopupLevels::OnCreate(const PopupArgs& /*args*/) {
  // Remembers which battle the map was opened over; OnTick closes the map once the current one
  // differs.
  held_ = host::Ref<GameManager>(GameManager::instance.Get());
  GetRuntime().HoldScene(true);
  if (widgets::Label* coins = coinLbl.Get(Object()))
    coins->SetText(fmt::format("{0}", GameData::Instance ? GameData::Instance->coin : 0));
  if (widgets::Label* n = note.Get(Object())) n->Object().SetActive(false);
  ShowDaily();
  // Integer division gives the page: with 10 places to a page, level index 23 opens page index 2.
  ShowPage(CurrentLevel() / PerPage());
}

void PopupLevels::ShowDaily() {
  const std::string today = DailyChallenge::Today();
  const DailyRecord* record = Campaign::Instance ? &Campaign::Instance->daily : nullptr;
  if (widgets::Label* streak = streakLbl.Get(Object()))
    streak->SetText(LocalisedFormat("daily_streak", record ? record->StreakOn(today) : 0));
  if (widgets::Button* button = dailyBtn.Get(Object()))
    button->Object().SetActive(LevelManager::DailyAvailable());
  if (widgets::Label* date = dailyDateLbl.Get(Object())) date->SetText(today);
  if (host::SceneObject* row = dailyStars.Get(Object())) {
    const int earned = record ? record->Of(today).stars : 0;
    // Only children with a Sprite are counted, so the stars fill in order whatever else is in the
    // row.
    int i = 0;
    for (host::SceneObject* slot : row->Children())
      if (auto* star = slot->GetComponent<widgets::Sprite>())
        star->color = i++ < earned ? host::Color::White() : starEmptyColor;
  }
}

void PopupLevels::OnDailyBtnClick() {
  if (destroyed || Slid()) return;
  Dismiss();
  if (LevelManager* levels = LevelManager::instance.Get()) levels->PlayDaily();
}

void PopupLevels::OnDismiss() {
  GetRuntime().HoldScene(false);
}

void PopupLevels::OnDestroyed() {
  // Closed without Dismiss (popups cleared at once): the battle must not stay held.
  if (!destroyed) GetRuntime().HoldScene(false);
}

int PopupLevels::PageCount() const {
  // At least one level is assumed, so there is at least one page and the clamp in ShowPage keeps a
  // valid range.
  const int levels = std::max(LevelManager::LevelCount(), 1);
  // Rounds up: 21 levels at 10 to a page give (21 + 9) / 10 = 3 pages.
  return (levels + PerPage() - 1) / PerPage();
}

void PopupLevels::ShowPage(int page) {
  // The page buttons and the swipe pass page_ plus or minus one unchecked; the clamp keeps them
  // inside the map.
  page_ = std::clamp(page, 0, PageCount() - 1);
  const int levels = LevelManager::LevelCount();
  const int reached = LevelManager::LevelReached();
  // While the daily challenge is played no campaign level is ringed.
  const LevelManager* manager = LevelManager::instance.Get();
  const int current = manager && manager->PlayingDaily() ? -1 : CurrentLevel();
  const int first = page_ * PerPage();
  // The last page may be partly filled: with 21 levels and 10 places, page index 2 starts at 20
  // and shows one node.
  const int count = std::clamp(levels - first, 0, PerPage());
  if (host::SceneObject* container = nodes.Get(Object())) {
    for (int i = 0; i < count; ++i) {
      host::SceneObject* item = ItemAt(GetRuntime(), *container, i);
      UILevelNode* node = item ? item->GetComponent<UILevelNode>() : nullptr;
      if (!node) continue;
      // Named by place on the page, not by level, so the same names recur on every page.
      item->SetName(fmt::format("{0}", i));
      item->SetLocalPosition({places[static_cast<size_t>(i)].x, places[static_cast<size_t>(i)].y, 0});
      const int level = first + i;
      // The level reached is itself open; only those beyond it are locked.
      node->Show(level, StarsOn(level), level > reached, level == current);
    }
    HideFrom(*container, count);
  }
  LayRoad(first, count, reached);
  if (widgets::Label* label = pageLbl.Get(Object()))
    label->SetText(LocalisedFormat("levels_page", page_ + 1, PageCount()));
  if (widgets::Button* prev = prevBtn.Get(Object())) prev->SetIsEnabled(page_ > 0);
  if (widgets::Button* next = nextBtn.Get(Object())) next->SetIsEnabled(page_ + 1 < PageCount());
}

void PopupLevels::LayRoad(int first, int count, int reached) {
  host::SceneObject* container = road.Get(Object());
  if (!container) return;
  int used = 0;
  auto piece = [&](host::Vec2 a, host::Vec2 b, bool locked) {
    host::SceneObject* item = ItemAt(GetRuntime(), *container, used);
    auto* sprite = item ? item->GetComponent<widgets::Sprite>() : nullptr;
    if (!sprite) return;
    // Counted only once a sprite is found, so used is also the index from which leftover pieces
    // are hidden.
    ++used;
    item->SetLocalPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
    // The extra roadWidth reaches half a width past both ends, which fills the corner where two
    // pieces meet: a run of 100 with width 10 becomes 110 by 10.
    sprite->size = {std::abs(b.x - a.x) + roadWidth, std::abs(b.y - a.y) + roadWidth};
    sprite->color = locked ? roadLockedColor : roadColor;
  };
  for (int i = 0; i + 1 < count; ++i) {
    const host::Vec2 a = places[static_cast<size_t>(i)], b = places[static_cast<size_t>(i + 1)];
    // A stretch takes the state of the level it leads to: with level 3 reached, the road from 2 to
    // 3 is open and that from 3 to 4 is locked.
    const bool locked = first + i + 1 > reached;
    if (a.x == b.x || a.y == b.y) {
      piece(a, b, locked);
    } else {  // along, then across
      piece(a, {b.x, a.y}, locked);
      piece({b.x, a.y}, b, locked);
    }
  }
  HideFrom(*container, used);
}

UILevelNode* PopupLevels::ClickedNode() const {
  widgets::Button* clicked = widgets::Button::current;
  // Searching upwards lets the button sit on a child object of the node.
  return clicked ? clicked->Object().GetComponentInParent<UILevelNode>() : nullptr;
}

bool PopupLevels::Slid() const {
  const widgets::UIRoot* root = widgets::UIRoot::instance.Get();
  // With no recorded press or no interface root, the click counts as a plain tap.
  if (!pressedAt_ || !root) return false;
  const host::Vec2 moved = GetRuntime().Input().pointerPosition - *pressedAt_;
  // Movement in any direction counts here, so a vertical drag also cancels a tap although it turns
  // no page.
  const float units = std::hypot(moved.x, moved.y) / root->PixelsPerUnit();
  return units >= swipeUnits;
}

void PopupLevels::OnLevelNodeClick() {
  UILevelNode* node = ClickedNode();
  if (destroyed || !node || Slid()) return;
  // Read before Dismiss, since the node belongs to the popup being closed.
  const int level = node->Level();
  Dismiss();
  if (LevelManager* levels = LevelManager::instance.Get()) levels->PlayLevel(level);
}

void PopupLevels::OnLockedNodeClick() {
  UILevelNode* node = ClickedNode();
  if (destroyed || !node || Slid()) return;
  ShowNote(node->Level());
}

void PopupLevels::ShowNote(int lockedLevel) {
  widgets::Label* label = note.Get(Object());
  if (!label) return;
  // Shown as the player counts levels: the one tapped, and the one before it to win.
  label->SetText(LocalisedFormat("levels_locked", lockedLevel + 1, lockedLevel));
  label->Object().SetActive(true);
  // Zero starts the timer and a negative value means no note is showing; another tap on a locked
  // level starts it afresh.
  noteFor_ = 0;
}

void PopupLevels::OnPrevPageBtnClick() {
  if (!destroyed) ShowPage(page_ - 1);
}

void PopupLevels::OnNextPageBtnClick() {
  if (!destroyed) ShowPage(page_ + 1);
}

void PopupLevels::OnCloseBtnClick() {
  // A swipe that began and ended beside the window turned the page; it does not close the map.
  if (!destroyed && !Slid()) Dismiss();
}

void PopupLevels::OnTick() {
  if (destroyed) return;
  // The level went (progress reset elsewhere): the map would show a battle that is not there.
  if (held_.Get() != GameManager::instance.Get()) return Dismiss();
  const host::InputSnapshot& in = GetRuntime().Input();
  // The manager leaves the back key to the screen only while no popup is open: this one's.
  if (in.KeyDown(host::Key::Escape)) return Dismiss();
  if (noteFor_ >= 0) {
    // Unscaled time, so the game's time scale does not change how long the note stays.
    noteFor_ += GetRuntime().GetTime().unscaledDeltaTime;
    if (noteFor_ >= noteSeconds) {
      noteFor_ = -1;
      if (widgets::Label* label = note.Get(Object())) label->Object().SetActive(false);
    }
  }
  if (in.pointerDown) pressedAt_ = in.pointerPosition;
  if (in.pointerUp && pressedAt_) {
    const widgets::UIRoot* root = widgets::UIRoot::instance.Get();
    // Measured in interface units, or in raw pixels without a root. If swipeUnits were 60, a move
    // of (-80, 30) would turn to the next page, but (-80, 50) would not, as 80 is not more than
    // twice 50.
    const host::Vec2 moved = (in.pointerPosition - *pressedAt_) / (root ? root->PixelsPerUnit() : 1.0f);
    // Mostly sideways: a swipe to the left shows the next page, as pages of a book turn.
    if (std::abs(moved.x) >= swipeUnits && std::abs(moved.x) > 2 * std::abs(moved.y))
      ShowPage(page_ + (moved.x < 0 ? 1 : -1));
    // Slid answers false once this is cleared, so it only catches clicks handled before this
    // point.
    pressedAt_.reset();
  }
}

}  // namespace game
