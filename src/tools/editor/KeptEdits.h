// Edits not saved, kept outside the resources so that an editor that is stopped (SIGTERM, a
// session ending) or cannot save (a folder it may not write, as an installed game's) loses nothing.
// One file per level in the player's data folder: $XDG_DATA_HOME/skirmish/unsaved/level03.json,
// new-level.json for a level never saved. The next `edit` of that level offers them back, on
// whatever resource folder it runs; a save, "Don't save" or declining the offer removes the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/editor/EditLevel.h"

namespace game::editor {

struct KeptEdits {
  EditLevel level;
  int levelNumber = -1;   // 0 for the first; -1 for a level never saved
  std::string resources;  // the resource folder they were made on
  std::string keptAt;     // local time, "2026-05-01 14:03"
};

// $XDG_DATA_HOME/skirmish/unsaved, else ~/.local/share/skirmish/unsaved; empty when neither
// is known.
std::filesystem::path DefaultKeptEditsFolder();
// The file in `folder` for level `levelNumber` (-1: a new level).
std::filesystem::path KeptEditsFile(const std::filesystem::path& folder, int levelNumber);

// Writes `level` (edited on the resources in use) to `file`, whole or not at all; the error text
// or "".
std::string KeepEdits(const std::filesystem::path& file, const EditLevel& level, int levelNumber);
// None when there is no such file; none with `error` set when it does not read.
std::optional<KeptEdits> ReadKeptEdits(const std::filesystem::path& file, std::string& error);
void DropKeptEdits(const std::filesystem::path& file);

}  // namespace game::editor
