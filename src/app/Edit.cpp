/*
 * Opens the level editor on a loaded, blank or generated level, then either draws it offscreen
 * into a PNG or runs it in a window. A generated level is made before the editor's runtime is
 * created, while the other two are made after PrepareEditor has succeeded. The tool and the par
 * marks are set before the two ways part, so they show in both. Status 1 means that no level was
 * generated or the window did not open, and 2 stands for the other failures.
 */
#include "app/Edit.h"

#include <fmt/core.h>

#include <chrono>
#include <thread>

#include "app/Show.h"
#include "frontend/window/Offscreen.h"
#include "frontend/window/Window.h"
#include "game/boot/GameSetup.h"
#include "game/map/LevelMap.h"
#include "game/ui/GUIManager.h"
#include "platform/host/HeadlessDriver.h"
#include "platform/host/Runtime.h"
#include "tools/editor/EditorController.h"
#include "tools/editor/EditorStart.h"
#include "tools/editor/KeptEdits.h"
#include "tools/editor/LevelFiles.h"
#include "tools/generate/Generate.h"

namespace app {
namespace {

// The level to edit, or an error text.
std::optional<game::editor::EditLevel> LevelToEdit(const EditOptions& o, std::string& error) {
  if (o.seed) {
    // Played to its rating before the editor's runtime exists: one runtime per process at a time.
    tools::generate::GenerateOptions g;
    g.seed = *o.seed;
    g.rings = o.generatedRings;
    g.difficulty = o.difficulty;
    tools::generate::GeneratedLevel generated = tools::generate::GenerateLevel(g);
    if (!generated.error.empty()) {
      error = generated.error;
      return std::nullopt;
    }
    if (!generated.found) {
      error = fmt::format("no winnable level found for seed {} ({})", *o.seed, generated.failure);
      return std::nullopt;
    }
    // Moved out, since generated is a local that ends here.
    return std::move(generated.level);
  }
  if (o.rings > 0) {
    if (o.rings > game::LEVEL_MAP_MAX_RINGS) {
      error = fmt::format("a map has 1 to {} rings", game::LEVEL_MAP_MAX_RINGS);
      return std::nullopt;
    }
    return game::editor::NewLevelToEdit(o.rings);
  }
  // Levels count from 1 on the command line and from 0 in the editor's files, so --level 3 loads
  // index 2.
  return game::editor::LoadEditLevel(o.level - 1, error);
}

}  // namespace

int RunEdit(const EditOptions& edit, const ScreenOptions& show) {
  std::string error;
  std::optional<game::editor::EditLevel> generated;
  // An empty optional after this block means that no seed was given, because a failed generation
  // has returned.
  if (edit.seed) {
    generated = LevelToEdit(edit, error);
    if (!generated) {
      fmt::print(stderr, "edit: {}\n", error);
      return 1;
    }
  }
  host::RuntimeOptions ro;
  ro.prefsFile = ":memory:";  // the editor keeps no progress of a player
  host::Runtime runtime(ro);
  game::UseLanguage(show.language);
  error = game::editor::PrepareEditor(runtime);
  if (!error.empty()) {
    fmt::print(stderr, "edit: {}\n", error);
    return 2;
  }
  // With a seed the level already exists and is moved in. LevelToEdit is thus called here only for
  // a blank or a stored level, and never generates while the runtime is alive.
  auto level = generated ? std::move(generated) : LevelToEdit(edit, error);
  if (!level) {
    fmt::print(stderr, "edit: {}\n", error);
    return 2;
  }
  // The index -1 marks a level that has no place among the stored ones yet.
  auto& editor = game::editor::OpenEditor(runtime, std::move(*level), edit.fresh ? -1 : edit.level - 1);
  if (!edit.tool.empty()) {
    auto tool = game::editor::ToolNamed(edit.tool);
    if (!tool) {
      fmt::print(stderr, "edit: no tool \"{}\"\n", edit.tool);
      return 2;
    }
    editor.SelectTool(*tool);
  }
  if (edit.showPar) editor.ShowPar(true);

  if (!edit.shot.empty()) {
    host::HeadlessDriver driver(runtime);
    driver.SetScreenSize(show.width, show.height);
    driver.RunFor(0.3);  // in the first half of a blink: problem columns show their tint
    if (edit.solve || edit.par) {
      if (edit.solve)
        editor.Solve();
      else
        editor.Par();
      // Stepped at the window's pace: the search runs in real time beside us.
      const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
      // Ends when no popup is open any more, or after two minutes. Running out of time is not an
      // error: the picture is drawn with whatever is on screen then.
      while (game::GUIManager::instance && game::GUIManager::instance->activedPopupCount > 0 &&
             std::chrono::steady_clock::now() < until) {
        driver.Step();
        // About 60 steps a second; without the pause the loop would spin through game time far
        // faster than the search advances.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
      }
      driver.RunFor(0.5);
    }
    if (edit.play) {
      editor.TogglePlay();
      driver.RunFor(1);
    }
    if (!frontend::RenderToPng(runtime, show.width, show.height, edit.shot, &error)) {
      fmt::print(stderr, "edit: {}\n", error);
      return 2;
    }
    fmt::print("{}: the editor, {}\n", edit.shot, editor.Status());
    return 0;
  }
  // Tested before KeepEditsIn and the window, and not needed for --shot, which has returned by
  // now.
  if (!WindowPossible("edit", show.maxFrames, "edit --shot FILE draws the editor offscreen\n")) return 1;
  // A designer's session: unsaved edits outlive a SIGTERM or a folder that cannot be written.
  editor.KeepEditsIn(game::editor::DefaultKeptEditsFolder());
  frontend::WindowOptions wo = WindowFor(show);
  wo.title = "Skirmish level editor";
  frontend::WindowResult result = frontend::RunWindow(runtime, wo);
  // Read once the window has closed. It is reported before the result is looked at, so the
  // designer learns of the folder even when RunWindow failed.
  if (!editor.KeptOnQuit().empty())
    fmt::print(stderr,
               "edit: the unsaved edits are kept in {}; the next edit of the level offers them back\n",
               editor.KeptOnQuit().string());
  if (result.opened) return 0;
  fmt::print(stderr, "edit: {}\n", result.error);
  return 1;
}

}  // namespace app
