#include "game/hud/UIHealthBar.h"

#include "game/config/HighContrast.h"
#include "game/hud/UIFollowTarget.h"
#include "game/units/Unit.h"
#include "game/units/UnitMarks.h"
#include "platform/host/SceneObject.h"

namespace game {

void UIHealthBar::SetCharacter(Unit* character) {
  unit = host::Ref<Unit>(character);
  healthChanged_.Reset();
  died_.Reset();
  if (!character) return;
  healthChanged_ = host::Subscription<>(character->OnHealthChanged, [this] { OnCharacterHealthChanged(); });
  OnCharacterHealthChanged();
  if (auto* follow = Object().GetComponent<UIFollowTarget>()) follow->SetTarget(&character->Object());
  died_ = host::Subscription<>(character->OnDied, [this] { OnCharacterDied(); });
  const bool ours = character->team == TeamEnum::Ally;
  const host::Color side = TeamColor(*character);
  if (widgets::ProgressBar* bar = progressBar.Get(Object()))
    if (widgets::Widget* fg = bar->Foreground()) {
      fg->color = side;
      if (auto* sprite = fg->Object().GetComponent<widgets::Sprite>())
        sprite->spriteName = ours ? allyFill : enemyFill;
    }
  if (host::SceneObject* cuts = notches.Get(Object())) cuts->SetActive(!ours);
  if (widgets::Sprite* mark = sideMark.Get(Object())) {
    mark->spriteName = ours ? allyMark : enemyMark;
    mark->color = side;
  }
  contrast_ = host::Subscription<>(HighContrast::OnChanged, [this] { ShowContrast(); });
  ShowContrast();
}

void UIHealthBar::ShowContrast() {
  widgets::Sprite* back = backdrop.Get(Object());
  if (!back) return;
  if (backdropAlpha_ < 0) backdropAlpha_ = back->color.a;
  back->color.a = HighContrast::On(GetRuntime()) ? 1.0f : backdropAlpha_;
}

float UIHealthBar::Fill() {
  widgets::ProgressBar* bar = progressBar.Get(Object());
  return bar ? bar->value : 0;
}

void UIHealthBar::OnCharacterHealthChanged() {
  Unit* u = unit.Get();
  widgets::ProgressBar* bar = progressBar.Get(Object());
  if (!u || !bar) return;
  // A unit announced before its stats are read has no maximum yet: show it whole until its
  // first health change rather than an empty bar over a fresh unit.
  bar->SetValue(u->maxHp > 0 ? static_cast<float>(u->hp) / static_cast<float>(u->maxHp) : 1.0f);
}

void UIHealthBar::OnCharacterDied() {
  Object().SetActive(false);
}

void UIHealthBar::OnTick() {
  if (!unit) Object().SetActive(false);
}

void UIHealthBar::OnDisabled() {
  // The death subscription stays: a unit raises it once, and a reused bar replaces it.
  healthChanged_.Reset();
  contrast_.Reset();
}

}  // namespace game
