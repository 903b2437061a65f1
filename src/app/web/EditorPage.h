// How the page's address asks for the level editor instead of the game: "?edit" (level 1),
// "?edit=3", "?edit=new" (a new level of 4 rings) or "?edit=new&rings=6".
#pragma once

#include <optional>
#include <string>

namespace app {

struct EditorPage {
  int level = 1;      // 1 for the first; 0 for a new level
  int rings = 0;      // a new level's rings
  std::string error;  // the address asks for the editor in a way that does not read
};

// From the page's query ("?edit=3&..."); none when it does not ask for the editor.
std::optional<EditorPage> EditorAsked(const std::string& query);

}  // namespace app
