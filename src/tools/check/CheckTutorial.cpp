// The tutorial script's object paths against the interface templates and the first level's
// scene, where the tutorial is played.
#include <fmt/core.h>

#include <map>
#include <set>

#include "game/boot/GameSetup.h"
#include "game/boot/Interface.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPaths.h"
#include "platform/host/Log.h"
#include "tools/check/Check.h"
#include "tools/play/BattleRunner.h"

namespace tools {

namespace {

// Whether `path` goes through a template that does not build or is not there ("UIRoot/..." through
// UI/UIRoot, ".../ScreenContainer/Game/..." through Screens/ScreenGame): that template's own line
// says what is wrong, and the path cannot be judged until it builds.
bool ThroughUnusableTemplate(const std::string& path, const std::set<std::string>& unusable) {
  size_t start = 0;
  for (bool first = true;; first = false) {
    const size_t slash = path.find('/', start);
    const std::string segment =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (first ? unusable.count("UI/" + segment) > 0
              : unusable.count("Screens/Screen" + segment) + unusable.count("Popups/" + segment) > 0)
      return true;
    if (slash == std::string::npos) return false;
    start = slash + 1;
  }
}

}  // namespace

void CheckTutorialPaths(AssetCheck& check, const AssetCatalog& catalog) {
  if (!catalog.tutorial) return;
  host::LogCapture quiet;  // the level's and the templates' own problems are reported before
  // The level alone; the interface as its templates build it, so a template that does not build
  // leaves the paths through the others to be judged.
  BattleRunner runner(60, false);
  if (std::string error = runner.Prepare(1, {}); !error.empty()) {
    // The level did not come up: its cause has been said by the checks before, and every path
    // would only repeat it.
    if (check.Problems().empty()) check.AddText(error);
    return;
  }
  host::Runtime& runtime = runner.GetRuntime();
  game::RegisterGameInterface(runtime);
  auto resolves = [&](const std::string& path) {
    return runtime.Find(path) || game::ResolvesInInterfaceTemplates(runtime, path);
  };
  std::map<std::string, std::string> why;  // by path: "" when it resolves
  auto checkPath = [&](const std::string& member, const std::string& path) {
    if (path.empty() || ThroughUnusableTemplate(path, catalog.unusableTemplates)) return;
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
