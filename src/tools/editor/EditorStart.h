// The editor's start, the same in the desktop's window and in the page: the game's templates
// without its level scenes, the editor's own interface, the configuration; then the level opened
// on the editor's scenes under its screen.
#pragma once

#include <string>

#include "tools/editor/EditLevel.h"

namespace host {
class Runtime;
}

namespace game::editor {

class EditorController;

// A new level of `rings` rings, as `edit --new` starts it.
EditLevel NewLevelToEdit(int rings);

// Readies `runtime` for the editor; the error text, or "". The configuration is loaded after,
// so a level can be read (LoadEditLevel) before it is opened.
std::string PrepareEditor(host::Runtime& runtime);
// Opens `level` (`levelNumber` 0 for the first, -1 for a level not saved yet) and builds the
// editor's interface over it.
EditorController& OpenEditor(host::Runtime& runtime, EditLevel level, int levelNumber);

}  // namespace game::editor
