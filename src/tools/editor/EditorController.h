// The level editor in the game's own runtime: holds the level being edited, draws it with the
// game's own map and units, turns taps and drags over the columns into edits with the chosen
// tool, moves the camera, and switches to test play (the level's placement, as the game plays
// it, built from the edits) and back. The editor screen shows its state and calls it.
//
// One per run, on an object that survives scene loads: test play loads the level as a scene.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/LevelFile.h"
#include "platform/host/Behaviour.h"
#include "platform/host/Handle.h"
#include "tools/editor/EditorPar.h"
#include "tools/editor/KeptEdits.h"
#include "tools/editor/LevelEditor.h"
#include "tools/solve/SolveJob.h"

namespace host {
class Runtime;
class Camera;
}  // namespace host

namespace game {
class HexagonMap;
}

namespace game::editor {

enum class EditTool { Raise, Lower, Ground, Dropable, NotDropable, Enemy, Remove, Move, Pan, Turn };

// The tools by the names the screen's buttons carry ("Raise", "Ground", ...); none when unknown.
std::optional<EditTool> ToolNamed(const std::string& name);
const char* ToolName(EditTool tool);

class EditorController : public host::Behaviour {
 public:
  static host::Ref<EditorController> instance;

  // What Solve starts: the search of `skirmish solve` in a process of its own; a test may put
  // another here.
  SolveJobStarter startSolve;

  // The level to edit: `level` its number (0 for the first), or -1 for a level not saved yet.
  void Open(EditLevel level, int levelNumber);

  LevelEditor& Editor() { return *editor_; }
  const LevelEditor& Editor() const { return *editor_; }
  int LevelNumber() const { return levelNumber_; }

  EditTool Tool() const { return tool_; }
  void SelectTool(EditTool tool);
  // What Ground paints (a kind's key) and what Enemy places (a unit type).
  const std::string& GroundBrush() const { return groundBrush_; }
  const std::string& UnitBrush() const { return unitBrush_; }
  void SetGroundBrush(const std::string& key);
  void SetUnitBrush(const std::string& unit);
  // The enemy the Move tool holds; -1 when none.
  int MovingFrom() const { return moveFrom_; }

  void Undo();
  void Redo();
  void Save();
  // Searches, beside the editor, for the cheapest army that wins the level as edited (saved or
  // not), under a progress popup with Cancel; the army found stands on the map until the next
  // edit.
  void Solve();
  const std::vector<SolveUnit>& Solution() const { return solution_; }
  // Searches, beside the editor, for the level's par as edited: the win that keeps the largest
  // share of its health, as `skirmish solve --objective health --write-par` finds it, under the
  // progress popup with Cancel. The par found becomes the level's (one undo step) and is shown
  // beside the one before; Save writes it into the level list.
  void Par();
  // The level has a par, and it was found for another state of the level (the map, the
  // enemies, the budget or the wares edited since). Save searches for the par again first: a
  // par that no longer holds is never saved as if it did.
  bool ParStale() const { return editor_ && parRecord_.Stale(editor_->Level()); }
  // The level's par before the last one found, for the panel to show beside it.
  const std::optional<LevelPar>& ParBefore() const { return parBefore_; }
  bool ParFoundThisSession() const { return parFound_; }
  // The par army marked on the map: its columns tinted, its units standing on them.
  void ShowPar(bool shown);
  bool ParShown() const { return parShown_; }
  // Test play and back to editing.
  void TogglePlay();
  bool Playing() const { return playing_; }

  // Where unsaved edits are kept (KeptEdits.h) when the editor quits with them unasked (a
  // SIGTERM) or a save fails; empty, the default, keeps nothing. Edits kept there for this level
  // before are offered back once the interface is up: Restore, Discard, or Cancel (ask again next
  // time). Call after Open.
  void KeepEditsIn(std::filesystem::path folder);
  // The file the unsaved edits went to when the editor quit; empty when none were kept.
  const std::filesystem::path& KeptOnQuit() const { return keptOnQuit_; }

  // The last thing said to the designer ("Saved as level 15", a save error).
  const std::string& Status() const { return status_; }
  // What `check` would report now, recomputed on every change.
  const std::vector<LevelProblem>& Problems() const { return problems_; }
  // Moves with every change the screen shows: edits, tools, brushes, status, play.
  int Changes() const { return changes_; }

  // The unit types of the unit configuration, by name.
  static std::vector<std::string> UnitTypeNames();

  // Levels the runtime's scene list can play: scene n + 1 plays level n as edited.
  static constexpr int MAX_LEVELS = 200;
  // Adds the editor's scenes to `runtime`: an empty one at index 0 (the editor lives on the
  // objects that survive), and one per level number that builds the edited level for test play.
  static void AddEditorScenes(host::Runtime& runtime);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void OnTick() override;
  // Closing with unsaved edits asks first: Save (and close once saved), Don't save, Cancel; after
  // a save that failed, Keep (for the next edit, and close), Discard, Cancel.
  bool MayQuit() override;
  // Quitting without that answer (a SIGTERM) keeps the unsaved edits.
  void OnQuitting() override;

 private:
  void Changed() { ++changes_; }
  void Say(std::string text);
  void SaveEdits();
  void Rebuild();
  void Tint();
  void PlaceCamera();
  CameraValues ViewCamera() const;
  // The column drawn under a screen point; -1 when none.
  int ColumnAt(host::Vec2 screen) const;
  void Press(host::Vec2 screen);
  void Drag(host::Vec2 screen);
  void Release(host::Vec2 screen);
  void PaintAt(int column);
  void Zoom(float notches);
  void BackToEditing();
  void ShowSolution(const SolveResult& result, int revision);
  // Starts a search of the level as edited under the progress popup (`title`: its title, empty
  // for the template's) and says `saying`; `done` gets the result and the revision searched, at
  // once when the job has answered already. False, with the reason said, when it did not start.
  bool Search(bool byHealth, const std::string& title, const std::string& saying,
              std::function<void(EditorController&, const SolveResult&, int revision)> done);
  // The par's search and its end (EditorParSearch.cpp); `thenSave`: a save waits for it.
  void FindPar(bool thenSave);
  void ParFound(const SolveResult& result, int revision, bool thenSave);
  // Writes the edits as they stand; `note` follows the status of the save.
  void WriteEdits(const std::string& note = "");
  // Saving and kept edits (EditorSaving.cpp).
  std::filesystem::path KeptFile() const { return KeptEditsFile(keepFolder_, levelNumber_); }
  std::string LevelName() const;
  // Keeps the edits as they stand; where, or the reason they could not be kept.
  std::string Keep(bool& kept);
  void SaveFailed(const std::string& error);
  void Saved(int wasNumber);
  void Discarded();
  void OfferKept();

  std::unique_ptr<LevelEditor> editor_;
  int levelNumber_ = -1;
  EditTool tool_ = EditTool::Raise;
  std::string groundBrush_, unitBrush_;
  int moveFrom_ = -1;
  bool playing_ = false;
  bool pressOnInterface_ = false;
  bool pressed_ = false;
  host::Vec2 last_;
  std::string status_;
  std::vector<LevelProblem> problems_;
  int changes_ = 0;
  int shownRevision_ = -1;
  bool tintPending_ = false;
  bool blinkOn_ = true;                       // the problem tint is on in this half of the blink
  std::optional<CameraValues> placedCamera_;  // the camera values the view was last placed at
  int placedRings_ = -1;                      // and the rings of the map it was fitted to
  std::optional<EditLevel> builtLevel_;       // what the field shows, camera left out

  std::vector<SolveUnit> solution_;  // the cheapest win found for revision solutionRevision_
  int solutionRevision_ = -1;
  std::optional<LevelFile> playFile_;  // what test play builds, read back as the game reads it

  ParRecord parRecord_;                // the pars known to hold, each with its level
  std::optional<LevelPar> parBefore_;  // the par the last one found replaced
  bool parFound_ = false;              // a par was found this session
  bool parShown_ = false;              // the par army marked on the map
  bool quitWhenSaved_ = false;         // closing waits for a save that waits for the par

  host::Ref<host::SceneObject> field_;          // the map and the enemy figures, rebuilt on each change
  host::Ref<host::SceneObject> closeQuestion_;  // the open "save before closing?" popup
  std::filesystem::path keepFolder_;
  std::filesystem::path keptOnQuit_;
  std::optional<KeptEdits> offered_;    // kept edits to offer back once the interface is up
  host::Ref<host::SceneObject> offer_;  // the open "restore them?" popup
  bool discarded_ = false;              // the designer chose to drop the edits and close
  bool cannotSave_ = false;             // the last save failed: closing offers to keep the edits
  host::Ref<game::HexagonMap> map_;
  host::Ref<host::Camera> camera_;
};

}  // namespace game::editor
