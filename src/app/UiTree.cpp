/*
 * Prepares a level with an empty army, lets it run briefly and prints the interface's object tree
 * from UIRoot down. Language and screen size are set before Prepare, so the interface is built
 * with them. Bad input or a missing root returns 2.
 */
#include "app/UiTree.h"

#include <fmt/core.h>

#include "game/boot/GameSetup.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/ComponentTypes.h"
#include "tools/play/BattleRunner.h"

namespace app {
namespace {

// Prints parent before children. Without `all`, an inactive object ends the descent, since nothing
// under it can be active in the hierarchy.
void Print(const host::SceneObject& o, bool all) {
  if (!all && !o.ActiveInHierarchy()) return;
  std::string types;
  for (const auto& c : o.Components())
    if (const widgets::ComponentType* t = widgets::ComponentTypes::Of(*c)) types += " " + t->name;
  // Each type name was added with a space before it; substr(1) drops the first, giving "  [A B]".
  // Components without a registered type are not listed.
  fmt::print("{}{}{}\n", o.Path(), o.ActiveSelf() ? "" : " (inactive)",
             types.empty() ? "" : "  [" + types.substr(1) + "]");
  for (const host::SceneObject* child : o.Children()) Print(*child, all);
}

}  // namespace

int RunUiTree(const ShowOptions& options, const ScreenOptions& screen, bool all) {
  game::UseLanguage(screen.language);
  tools::BattleRunner runner(60, true);
  runner.Driver().SetScreenSize(screen.width, screen.height);
  std::string error = runner.Prepare(options.level, {});
  if (!error.empty()) {
    fmt::print(stderr, "ui-tree: {}\n", error);
    return 2;
  }
  runner.Driver().RunFor(1);  // screens and popups are made in the first frames
  const host::SceneObject* root = runner.GetRuntime().Find("UIRoot");
  if (!root) {
    fmt::print(stderr, "ui-tree: the interface root \"UIRoot\" was not made\n");
    return 2;
  }
  Print(*root, all);
  return 0;
}

}  // namespace app
