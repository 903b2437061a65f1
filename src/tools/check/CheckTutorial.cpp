// The tutorial script's object paths against the interface templates and the first level's
// scene, where the tutorial is played.
#include <fmt/core.h>

#include <map>

#include "tools/play/BattleRunner.h"
#include "tools/check/Check.h"
#include "game/tutorial/TutorialPaths.h"
#include "platform/host/Log.h"

namespace tools {

void CheckTutorialPaths(AssetCheck& check, const AssetCatalog& catalog) {
  if (!catalog.tutorial) return;
  host::LogCapture quiet;  // the level's own problems are reported by CheckLevels
  BattleRunner runner(60, true);
  runner.Prepare(1, {});
  host::Runtime& runtime = runner.GetRuntime();
  auto resolves = [&](const std::string& path) {
    return runtime.Find(path) || game::ResolvesInInterfaceTemplates(runtime, path);
  };
  std::map<std::string, std::string> why;  // by path: "" when it resolves
  auto checkPath = [&](const std::string& member, const std::string& path) {
    if (path.empty()) return;
    auto [it, fresh] = why.try_emplace(path);
    if (fresh && !resolves(path)) {
      // The longest part that does lead somewhere says where the path goes wrong.
      std::string known = path;
      do known.erase(known.rfind('/') == std::string::npos ? 0 : known.rfind('/'));
      while (!known.empty() && !resolves(known));
      std::string missing = path.substr(known.empty() ? 0 : known.size() + 1);
      missing = missing.substr(0, missing.find('/'));
      it->second = known.empty()
                       ? fmt::format(
                             "\"{}\" resolves nowhere: no interface template or level 1 object "
                             "is called \"{}\"",
                             path, missing)
                       : fmt::format("\"{}\" resolves nowhere: \"{}\" has no \"{}\"", path, known, missing);
    }
    if (!it->second.empty()) check.Add("Configs/tutorial.json", member, it->second);
  };
  const auto& steps = catalog.tutorial->steps;
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string at = fmt::format("steps[{}].", i);
    checkPath(at + "target", steps[i].target);
    if (steps[i].hand) checkPath(at + "hand.target", steps[i].hand->target);
    if (steps[i].ui) checkPath(at + "ui.path", steps[i].ui->path);
    if (steps[i].button) checkPath(at + "button.path", steps[i].button->path);
  }
}

}  // namespace tools
