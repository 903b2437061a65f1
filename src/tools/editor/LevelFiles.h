// The editor's level on disk: read from the level's scene file and its entry of
// Configs/level.json, written back in the project's format. A save replaces its files as one set
// (SaveSet.h), so a crash never leaves half a file nor a new scene beside an old budget; a new
// level gets the next free scene file and is added to the build list and the level list.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/editor/EditLevel.h"
#include "tools/editor/SaveSet.h"
#include "tools/solve/Solve.h"

namespace game::editor {

// Level `level` (0 for the first) of the resources in use; none, with `error` set, when it has
// no scene, no entry or does not read.
std::optional<EditLevel> LoadEditLevel(int level, std::string& error);

// What a save of `edited` as level `level` (-1: a new level after the last) writes: the texts
// by resource path, in the order they are written, and the level's number.
struct LevelTexts {
  std::string error;  // nothing can be saved; the rest is empty
  int number = -1;    // 0 for the first
  bool isNew = false;
  std::vector<std::pair<std::string, std::string>> texts;
};
LevelTexts SavedTexts(const EditLevel& edited, int level);

// Writes `edited` as level `level`, or as a new level after the last when `level` is -1 (the
// number it got goes to `savedAs`). The error text, or "" when saved.
std::string SaveEditLevel(const EditLevel& edited, int level, int* savedAs = nullptr);

// Writes each par into its level's entry of Configs/level.json, every other entry and comment
// kept as it is, as a save of the editor writes the list. The error text, or "" when saved.
std::string SaveLevelPars(const std::vector<tools::FoundPar>& pars);

// The text of a JSON list (comments allowed) with its element `index` replaced by `element`,
// or `element` appended when `index` is the count. Everything else of the text is kept as it
// is. None when the text is not a list or `index` is past the count.
std::optional<std::string> SpliceListElement(const std::string& list, int index, const std::string& element);

}  // namespace game::editor
