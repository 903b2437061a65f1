/*
 * Settles the surroundings of a run: log, resource folder, video driver and the player's saved
 * settings. PrepareRun does the part that needs no runtime, while UseSavedSettings and
 * KeepWindowSettings read and write the preferences of a runtime that already exists. What the
 * user gave explicitly, by option or environment variable, outranks what is found or saved.
 */
#include "app/Startup.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/GlobalOptions.h"
#include "game/config/PlayerSettings.h"
#include "game/levels/DailyChallenge.h"
#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"
#include "tools/generate/DailyLevel.h"

namespace app {

void PrepareRun(const GlobalOptions& global, const char* argv0) {
  // The log is routed first, so that it is in place for the steps after it.
  RouteLog(global.verbose);
  // The game makes the daily challenge's level by a skirmish process of its own.
  game::DailyChallenge::startJob = [](const game::DailyRequest& r) {
    return tools::generate::StartDailyJob(r);
  };
  SkipUnreachableWayland();
  if (!global.assets.empty()) {
    host::Assets::SetRoot(global.assets);
  } else if (!std::getenv("SKIRMISH_ASSETS")) {
    // With SKIRMISH_ASSETS set, or no installed folder found, SetRoot is not called and the root
    // stays as host::Assets has it.
    if (auto installed = InstalledAssets(ThisExecutable(argv0))) host::Assets::SetRoot(*installed);
  }
}

void RouteLog(bool verbose) {
  host::Log::SetVerbose(verbose);
  host::Log::OpenFile(host::Log::DefaultFile());
}

std::optional<std::filesystem::path> InstalledAssets(const std::filesystem::path& executable) {
  std::error_code ec;
  // Two steps up leave the file name and its folder: /usr/bin/skirmish gives /usr/share/skirmish.
  std::filesystem::path dir = executable.parent_path().parent_path() / "share" / "skirmish";
  // The configurations are what every command reads; a folder without them is not ours.
  if (std::filesystem::is_directory(dir / "Configs", ec)) return dir;
  return std::nullopt;
}

std::filesystem::path ThisExecutable(const char* fallback) {
  std::error_code ec;
  // The error_code overload reports a failed read through `ec` instead of throwing, which leads to
  // the fallback.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  return std::filesystem::absolute(fallback ? fallback : "", ec);
}

void UseSavedSettings(host::Runtime& runtime, ScreenOptions& options) {
  game::PlayerSettings::ApplySaved(runtime);
  const game::PlayerSettings saved = game::PlayerSettings::Load(runtime.Prefs());
  // The saved width decides for both sides: without one above 0, the height is left alone too.
  if (!options.sizeGiven && saved.windowWidth > 0) {
    options.width = saved.windowWidth;
    options.height = saved.windowHeight;
  }
  if (!options.fullscreenGiven) options.fullscreen = saved.fullScreen;
  // Set after ApplySaved and after the choice above, so the host gets the final value, command
  // line included.
  runtime.Settings().fullScreen = options.fullscreen;
  if (!options.languageGiven && !saved.language.empty()) options.language = saved.language;
  game::UseLanguage(options.language);
}

void KeepWindowSettings(host::Runtime& runtime, int windowWidth, int windowHeight, bool fullScreen) {
  game::PlayerSettings::SaveWindowSize(runtime.Prefs(), windowWidth, windowHeight);
  game::PlayerSettings::SaveFullScreen(runtime.Prefs(), fullScreen);
}

void SkipUnreachableWayland() {
  // Even an empty SDL_VIDEODRIVER counts as set. The whole function has to run before SDL starts
  // its video, as the variable is read then.
  if (std::getenv("SDL_VIDEODRIVER")) return;
  // A display named by an absolute path needs no runtime folder.
  if (const char* display = std::getenv("WAYLAND_DISPLAY"); display && display[0] == '/') return;
  std::error_code ec;
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  if (runtimeDir && *runtimeDir && std::filesystem::is_directory(runtimeDir, ec)) return;
  // SDL's other Linux drivers, in its own order of preference.
  setenv("SDL_VIDEODRIVER", "x11,kmsdrm,offscreen,dummy", 0);
}

}  // namespace app
