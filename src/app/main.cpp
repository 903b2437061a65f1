// skirmish: the game and its tools.
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "platform/host/Assets.h"
#include "platform/host/HeadlessDriver.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"

int main(int argc, char** argv) {
  CLI::App app{"Skirmish: a tactics game of hex battlefields"};
  std::string assets;
  std::string prefs;
  app.add_option("--assets", assets, "resource folder (default: the one built with)");
  app.add_option("--prefs", prefs, "the player's preference file (default: under XDG_DATA_HOME)");
  CLI11_PARSE(app, argc, argv);

  if (!assets.empty()) host::Assets::SetRoot(assets);
  host::RuntimeOptions options;
  options.prefsFile = prefs;
  host::Runtime runtime(options);
  runtime.AddScene({"Boot", [](host::Runtime&) {}});
  runtime.LoadScene(0);
  host::HeadlessDriver driver(runtime);
  driver.StepFrames(60);
  fmt::print(
      "Skirmish runtime booted headless: {} scene(s) in the build, {} frames stepped, "
      "{:.2f} s of game time, preferences at {}.\n"
      "The window and the battles are not built yet; nothing more to show.\n",
      runtime.SceneCount(), runtime.GetTime().frameCount, runtime.GetTime().time,
      runtime.Prefs().File().string());
  return 0;
}
