/*
 * Brings a host runtime up to a working editor in two calls, PrepareEditor and then OpenEditor,
 * with room for the caller to load or make a level in between. Failures come back as text from the
 * first call; the second reports none.
 */
#include "tools/editor/EditorStart.h"

#include "game/boot/GameSetup.h"
#include "game/config/ConfigsManager.h"
#include "platform/host/Runtime.h"
#include "tools/editor/EditorController.h"
#include "tools/editor/EditorInterface.h"

namespace game::editor {

EditLevel NewLevelToEdit(int rings) {
  return NewEditLevel(rings, {30, {"Swordsman", "Archer"}});
}

std::string PrepareEditor(host::Runtime& runtime) {
  std::string error = StartGame(runtime, {.scenes = false});  // the editor's scenes are its own
  if (error.empty()) {
    widgets::TemplateReport editor = RegisterEditorInterface(runtime);
    if (!editor.problems.empty()) error = editor.problems.front();
  }
  runtime.CreateObject("ConfigsManager")->AddComponent<ConfigsManager>();
  // A configuration error replaces one from the earlier steps, since only one text is returned.
  if (!ConfigsManager::loadError.empty()) error = ConfigsManager::loadError;
  return error;
}

EditorController& OpenEditor(host::Runtime& runtime, EditLevel level, int levelNumber) {
  EditorController::AddEditorScenes(runtime);
  runtime.LoadScene(0);
  auto& editor = runtime.CreateObject("LevelEditor")->AddComponent<EditorController>();
  editor.Open(std::move(level), levelNumber);
  runtime.Instantiate("UI/EditorRoot");
  return editor;
}

}  // namespace game::editor
