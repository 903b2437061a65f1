/*
 * Gives a damage number the look of the side hit, skipping links that resolve to nothing.
 */
#include "game/hud/UIDamageText.h"

namespace game {

void UIDamageText::ShowSide(TeamEnum hit) {
  side_ = hit;
  const bool ally = hit == TeamEnum::Ally;
  host::SceneObject& self = Object();
  if (widgets::Label* text = label.Get(self)) {
    const float alpha = text->color.a;  // the fade's, already under way
    text->color = ally ? allyColor : enemyColor;
    text->color.a *= alpha;
    text->outlineColor = ally ? allyOutline : enemyOutline;
  }
  if (host::SceneObject* mark = allyMark.Get(self)) mark->SetActive(ally);
  // Any side but Ally, None included, takes the enemy look.
  if (host::SceneObject* mark = enemyMark.Get(self)) mark->SetActive(!ally);
}

}  // namespace game
