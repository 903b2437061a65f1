// The sprite list: which sprites are nine-sliced and by what border, read once from
// "UI/Sprites/Sprites.json" ({"button_green": {"border": [24, 24, 24, 24]}}).
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace widgets::SpriteAtlas {

inline constexpr const char* LIST_FILE = "UI/Sprites/Sprites.json";

using Borders = std::array<float, 4>;

// Left, top, right, bottom border in source pixels; all zero for a sprite not in the list.
Borders Border(const std::string& spriteName);
// Forgets the list read (tests that change the resource folder).
void Reload();

// The borders a list text gives. Throws records::ReadError (naming LIST_FILE and the member)
// when it is not JSON or not a list of sprites; an entry whose border is not four numbers is left
// out, with a line "UI/Sprites/Sprites.json: <name>.border: ..." added to `problems`.
std::map<std::string, Borders> ReadList(std::string_view text, std::vector<std::string>& problems);

}  // namespace widgets::SpriteAtlas
