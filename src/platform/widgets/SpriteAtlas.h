// The sprite list: which sprites are nine-sliced and by what border, read once from
// "UI/Sprites/Sprites.json" ({"button_green": {"border": [24, 24, 24, 24]}}).
#pragma once

#include <array>
#include <string>

namespace widgets::SpriteAtlas {

// Left, top, right, bottom border in source pixels; all zero for a sprite not in the list.
std::array<float, 4> Border(const std::string& spriteName);
// Forgets the list read (tests that change the resource folder).
void Reload();

}  // namespace widgets::SpriteAtlas
