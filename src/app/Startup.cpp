#include "app/Startup.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/host/Log.h"

namespace app {

void RouteLog(bool verbose) {
  host::Log::SetVerbose(verbose);
  host::Log::OpenFile(host::Log::DefaultFile());
}

void SkipUnreachableWayland() {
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
