// What every run of the program sets up before it does anything: where the log goes, where the
// resources are and which video drivers are worth trying.
#pragma once

#include <filesystem>
#include <optional>

namespace host {
class Runtime;
}

namespace app {

struct GlobalOptions;
struct ScreenOptions;

// What every command needs before it runs: the log routed, the resource folder chosen (--assets,
// else $SKIRMISH_ASSETS, else an installed game's own beside `argv0`, else the build's), the
// video drivers worth trying.
void PrepareRun(const GlobalOptions& global, const char* argv0);

// Info and error lines to the log file under the XDG state folder, errors also to stderr, info
// lines to stderr too when `verbose`.
void RouteLog(bool verbose);

// libwayland prints a warning of its own when its runtime folder is missing, as on a headless
// start; no Wayland display can be reached then, so SDL is told to try the others only. A
// driver the user chose (SDL_VIDEODRIVER) is left alone.
void SkipUnreachableWayland();

// The resource folder of an installed game, found beside the executable: <exe>/../share/skirmish
// (so a moved install still finds its own). None when the program runs from its build tree, whose
// resources are the compiled-in default.
std::optional<std::filesystem::path> InstalledAssets(const std::filesystem::path& executable);

// The running program's own file (/proc/self/exe); `fallback` (argv[0]) when that cannot be read.
std::filesystem::path ThisExecutable(const char* fallback);

// The player's saved settings for what the command line left open (window size, full screen
// unless --fullscreen or --windowed, language; installed at once); sound and full screen handed to the host,
// which the window and the mixer follow.
void UseSavedSettings(host::Runtime& runtime, ScreenOptions& options);

// Keeps the window's last size and whether it was full screen, for the next start.
void KeepWindowSettings(host::Runtime& runtime, int windowWidth, int windowHeight, bool fullScreen);

}  // namespace app
