// The files of one save of the editor change together: a level's scene, its line of
// Configs/level.json and, for a new level, Scenes/Build.json. A kill between two renames must not
// leave a new scene beside the old budget, so a save goes through a journal:
//
//   1. each new text is written beside its file, as "<file>.saving-<pid>", and synced;
//   2. the journal (".save-journal.json" at the top of the resources: the pid and the files, in
//      order) is written beside itself and renamed into place, so it is there whole or not at all;
//   3. each text is renamed over its file, in order;
//   4. the journal is removed.
//
// Killed before step 2, the old set stands, with leftovers beside it; killed after, the journal
// names texts that are all whole. FinishInterruptedSave, which every command runs before it reads
// the resources, renames what a journal names into place (so the set is the new one) and removes
// the leftovers of saves whose process is gone: after any kill the set is all old or all new.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game::editor {

// Writes `text` to a temporary file next to `path` and renames it over `path`; the error text,
// or "". On failure `path` is untouched.
std::string WriteFileWhole(const std::string& path, const std::string& text);

// The journal's resource path.
inline constexpr const char* SAVE_JOURNAL = ".save-journal.json";

// Writes the texts (by resource path) as one set, by the steps above; the error text, or "".
// On an error before the journal is in place, nothing has changed and nothing is left behind.
std::string WriteSaveSet(const std::vector<std::pair<std::string, std::string>>& texts);

struct SaveRepair {
  std::vector<std::string> finished;  // resource paths a cut-short save has put in place now
  std::vector<std::string> removed;   // leftovers of saves that never reached their journal
  std::string error;                  // what could not be repaired (a folder that cannot be written)
};

// Completes a save cut short after its journal was written, and removes what saves cut short
// before it left behind. Saves of processes still running are left to them.
SaveRepair FinishInterruptedSave();

// For tests: called after each step of WriteSaveSet: 1 the texts are written, 2 the journal,
// 2 + k the k-th rename, 3 + count the journal is gone. A test's hook ends a forked process there,
// as a kill would.
void SetSaveStepHook(std::function<void(int step)> hook);

}  // namespace game::editor
