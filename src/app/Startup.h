// What every run of the program sets up before it does anything: where the log goes and which
// video drivers are worth trying.
#pragma once

namespace app {

// Info and error lines to the log file under the XDG state folder, errors also to stderr, info
// lines to stderr too when `verbose`.
void RouteLog(bool verbose);

// libwayland prints a warning of its own when its runtime folder is missing, as on a headless
// start; no Wayland display can be reached then, so SDL is told to try the others only. A
// driver the user chose (SDL_VIDEODRIVER) is left alone.
void SkipUnreachableWayland();

}  // namespace app
