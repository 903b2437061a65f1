/*
 * Checks the game data in stages, from the resource folder through load errors and the scene count
 * to the contents of configurations and levels. The first stage that fails ends the check with its
 * message.
 */
#include "app/StartCheck.h"

#include <fmt/core.h>

#include <filesystem>

#include "game/config/ConfigCheck.h"
#include "game/config/ConfigsManager.h"
#include "game/levels/LevelCheck.h"
#include "game/units/UnitTemplate.h"
#include "platform/host/Assets.h"
#include "platform/host/Log.h"

namespace app {

std::string CheckGameData(const host::Runtime& runtime) {
  std::error_code ec;
  const std::filesystem::path& root = host::Assets::Root();
  if (!std::filesystem::is_directory(root, ec)) return fmt::format("no resource folder at {}", root.string());
  if (!game::ConfigsManager::loadError.empty()) return game::ConfigsManager::loadError;
  if (!game::UnitTemplateError().empty()) return game::UnitTemplateError();
  // One scene is not counted as a level, so a count of 1 means no levels, and CheckConfigs below
  // gets the count less one.
  if (runtime.SceneCount() <= 1) {
    // A list that is there but unreadable gives its own reason; a missing one falls through to the
    // message below.
    if (host::FileRead list = host::Assets::Read("Scenes/Build.json"); !list.bytes && !list.missing)
      return "Scenes/Build.json: " + list.why;
    return fmt::format("no levels: {} lists no level files", (root / "Scenes" / "Build.json").string());
  }

  std::vector<game::DataProblem> problems = game::CheckConfigs(runtime.SceneCount() - 1);
  std::vector<game::DataProblem> levels = game::CheckLevelFiles();
  problems.insert(problems.end(), levels.begin(), levels.end());
  for (const game::DataProblem& p : problems) {
    // Errors are left to FirstError at the end; warnings are shown even when an error follows.
    if (p.error) continue;
    host::Log::Info("warning: " + p.text);
    fmt::print(stderr, "warning: {}\n", p.text);
  }
  return game::FirstError(problems);
}

}  // namespace app
