/*
 * Show writes a level's state into the node's linked parts, and a part that isn't linked is
 * skipped.
 */
#include "game/hud/UILevelNode.h"

#include <fmt/core.h>

#include "platform/widgets/Sprite.h"

namespace game {

void UILevelNode::Show(int level, int starsEarned, bool locked, bool isCurrent) {
  level_ = level;
  locked_ = locked;
  host::SceneObject& self = Object();
  if (widgets::Label* number = numberLbl.Get(self)) number->SetText(fmt::format("{0}", level + 1));
  if (auto* button = self.GetComponent<widgets::Button>()) button->SetIsEnabled(!locked);
  if (host::SceneObject* padlock = lock.Get(self)) padlock->SetActive(locked);
  if (host::SceneObject* ring = current.Get(self)) ring->SetActive(isCurrent);
  if (host::SceneObject* row = stars.Get(self)) {
    // A locked level has earned nothing yet: its padlock stands where the stars would.
    row->SetActive(!locked);
    // Counts only children that carry a sprite, so other children use up no star. With starsEarned
    // 2, slots 0 and 1 turn white and the third takes starEmptyColor.
    int i = 0;
    for (host::SceneObject* slot : row->Children())
      if (auto* star = slot->GetComponent<widgets::Sprite>())
        star->color = i++ < starsEarned ? host::Color::White() : starEmptyColor;
  }
}

}  // namespace game
