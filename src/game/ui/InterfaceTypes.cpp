#include "game/ui/InterfaceTypes.h"

#include <fmt/core.h>

#include <filesystem>

#include "game/ui/GUIManager.h"
#include "platform/host/Assets.h"
#include "platform/widgets/ComponentTypes.h"
#include "platform/widgets/InterfaceTemplate.h"

namespace game {
namespace {

// A manager whose containers, camera or first screen are not there leaves the player an
// empty window: the root does not build instead, naming the member.
void VerifyManager(GUIManager& m, const widgets::ComponentType::Report& report) {
  auto object = [&](const char* member, const widgets::Link<host::SceneObject>& link) {
    if (!link.Empty() && !widgets::ResolveRelative(m.Object(), link.path))
      report(member, fmt::format("\"{}\" leads to no object", link.path));
  };
  object("popUpContainer", m.popUpContainer);
  object("ScreenContainer", m.ScreenContainer);
  object("GameManagerTran", m.GameManagerTran);
  if (!m.uiCamera.Empty() && !m.uiCamera.Get(m.Object()))
    report("uiCamera", fmt::format("\"{}\" leads to no camera", m.uiCamera.path));

  const std::string& screen = m.DefaultScreen();
  if (screen.empty()) return;
  // The screen's object takes the name, and tutorial paths go through it.
  if (screen.find_first_of("/\\:") != std::string::npos || screen == "." || screen == "..") {
    report("defaultScreen", fmt::format("\"{}\" is not a screen name (a plain name: the screen is the "
                                        "template Screens/Screen<name>)",
                                        screen));
    return;
  }
  const std::string file = widgets::TemplateFileOf("Screens/Screen" + screen);
  auto path = host::Assets::Resolve(file);
  std::error_code ec;
  if (!path || !std::filesystem::is_regular_file(*path, ec))
    report("defaultScreen", fmt::format("\"{}\" names no screen: there is no {}", screen, file));
}

}  // namespace

void RegisterUiTypes() {
  widgets::ComponentTypes::Register<GUIManager>("GUIManager", {}, VerifyManager);
}

}  // namespace game
