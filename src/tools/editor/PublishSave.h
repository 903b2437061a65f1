// What a save does beyond the resource folder, once its set of texts is written there. On the
// desktop, nothing: the folder is the designer's. In the page (PublishSaveWeb.cpp) the folder is
// a copy in memory, so the set is also kept in the page's storage, for the game and the editor of
// the next visit, and offered as file downloads, byte for byte what the desktop writes.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game::editor {

// `texts` by resource path, as WriteSaveSet wrote them. Problems go to the log: the save itself
// has happened.
void PublishSave(const std::vector<std::pair<std::string, std::string>>& texts);

}  // namespace game::editor
