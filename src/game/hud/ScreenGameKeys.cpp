// The battle screen by keys: the number row, S and Delete during placement, and the column
// cursor the battlefield's focus stop moves (the interface's own focus is the toolkit's).
#include <algorithm>
#include <iterator>

#include "game/battle/GameManager.h"
#include "game/hud/ScreenGame.h"
#include "game/hud/UIUnitIcon.h"
#include "game/ui/GUIManager.h"
#include "platform/host/Camera.h"
#include "platform/host/Runtime.h"

namespace game {
namespace {

// Presses the button as a tap would, when a tap could reach it now (not hidden, not under a
// popup or outside the tutorial's hole).
void PressIfReachable(const host::Runtime& rt, widgets::Button* button) {
  if (button && widgets::Reachable(rt, button->Object())) widgets::PressAsTap(button->Object());
}

}  // namespace

void ScreenGame::OnTick() {
  GameManager* gm = GameManager::instance.Get();
  GUIManager* ui = GUIManager::instance.Get();
  if (!gm || gm->Started() || (ui && ui->activedPopupCount > 0)) return;
  const host::InputSnapshot& in = GetRuntime().Input();
  if (widgets::Grid* grid = unitIconsContainer.Get(Object())) {
    host::SceneObject& icons = grid->Object();
    for (size_t i = 0; i < std::size(host::kNumberRow); ++i) {
      if (!in.KeyDown(host::kNumberRow[i]) || static_cast<int>(i) >= icons.ChildCount()) continue;
      host::SceneObject* cell = icons.Child(static_cast<int>(i));
      auto* icon = cell->GetComponent<UIUnitIcon>();
      // Armed already: a second press would open its card, which is Enter's on the icon.
      if (!cell->ActiveSelf() || !icon || icon == SelectedUnitIcon()) continue;
      PressIfReachable(GetRuntime(), cell->GetComponent<widgets::Button>());
    }
  }
  if (in.KeyDown(host::Key::Start)) PressIfReachable(GetRuntime(), startBtn.Get(Object()));
  if (in.KeyDown(host::Key::Recall)) PressIfReachable(GetRuntime(), delBtn.Get(Object()));
}

void ScreenGame::ListenToField() {
  widgets::FocusField* field = fieldFocus.Get(Object());
  if (!field) return;
  fieldMoved_ = host::Subscription<host::Vec2>(field->OnMove, [this](host::Vec2 d) { MoveFieldCursor(d); });
  fieldUsed_ = host::Subscription<>(field->OnActivate, [] {
    if (GameManager* gm = GameManager::instance.Get()) gm->UseFieldCursor();
  });
  fieldFocused_ = host::Subscription<bool>(field->OnFocus, [this](bool on) { FieldFocused(on); });
}

namespace {

// The cursor's columns where they are drawn, in screen pixels from the bottom left.
std::vector<host::Vec2> OnScreen(const host::Runtime& rt, const GameManager& gm,
                                 const std::vector<int>& columns) {
  std::vector<host::Vec2> points;
  const host::Camera* cam = rt.MainCamera();
  for (int c : columns) {
    // The map stands at the world's origin: a column's place is its position in the world.
    host::Vec3 p = cam ? cam->WorldToScreen(gm.GetColumnPosition(c)) : host::Vec3{};
    points.push_back({p.x, p.y});
  }
  return points;
}

}  // namespace

void ScreenGame::FieldFocused(bool focused) {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  if (!focused) {
    gm->SetFieldCursor(-1);
    return;
  }
  const std::vector<int> columns = gm->CursorColumns();
  if (columns.empty()) return;
  // Starts where the player would look first: the column drawn nearest the screen's centre.
  const std::vector<host::Vec2> points = OnScreen(GetRuntime(), *gm, columns);
  const host::Vec2 centre{GetRuntime().Screen().width * 0.5f, GetRuntime().Screen().height * 0.5f};
  size_t best = 0;
  for (size_t i = 1; i < points.size(); ++i)
    if ((points[i] - centre).Length() < (points[best] - centre).Length()) best = i;
  gm->SetFieldCursor(columns[best]);
}

void ScreenGame::MoveFieldCursor(host::Vec2 direction) {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  const std::vector<int> columns = gm->CursorColumns();
  auto at = std::find(columns.begin(), columns.end(), gm->FieldCursor());
  if (at == columns.end()) {
    FieldFocused(true);
    return;
  }
  const std::vector<host::Vec2> points = OnScreen(GetRuntime(), *gm, columns);
  const int next =
      widgets::NearestInDirection(points[static_cast<size_t>(at - columns.begin())], direction, points);
  if (next >= 0) gm->SetFieldCursor(columns[static_cast<size_t>(next)]);
}

}  // namespace game
