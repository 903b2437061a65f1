#include "app/web/WebEdit.h"

#include "game/boot/GameSetup.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"
#include "tools/editor/EditorController.h"
#include "tools/editor/EditorStart.h"
#include "tools/editor/LevelFiles.h"

namespace app {

int RunEditorPage(const EditorPage& page, frontend::WindowOptions window,
                  const std::function<int(const std::string&)>& fail) {
  if (!page.error.empty()) return fail(page.error);
  // The page's console is the designer's terminal: the editor's info lines go there too.
  host::Log::SetVerbose(true);
  host::RuntimeOptions options;
  options.prefsFile = ":memory:";  // the editor keeps no progress of a player
  // The page outlives main(): the browser runs the frames from here on.
  auto* runtime = new host::Runtime(options);
  game::UseLanguage(game::PlayerSettings::FALLBACK_LANGUAGE);
  std::string error = game::editor::PrepareEditor(*runtime);
  if (!error.empty()) return fail(error);
  std::optional<game::editor::EditLevel> level = page.rings > 0
                                                     ? game::editor::NewLevelToEdit(page.rings)
                                                     : game::editor::LoadEditLevel(page.level - 1, error);
  if (!level) return fail(error);
  game::editor::OpenEditor(*runtime, std::move(*level), page.rings > 0 ? -1 : page.level - 1);
  window.title = "Skirmish level editor";
  frontend::WindowResult result = frontend::RunWindow(*runtime, window);
  if (!result.opened) return fail(result.error);
  return 0;
}

}  // namespace app
