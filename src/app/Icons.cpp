#include "app/Icons.h"

#include <fmt/core.h>

#include "app/art/AppIcon.h"
#include "app/art/UnitIcons.h"
#include "game/boot/GameSetup.h"
#include "platform/host/Assets.h"
#include "platform/host/Runtime.h"

namespace app {

int RunIcons(const IconsOptions& options) {
  host::RuntimeOptions ro;
  ro.prefsFile = ":memory:";
  host::Runtime runtime(ro);
  game::StartGame(runtime, game::kToolStart);
  IconReport report;
  if (options.app) {
    std::filesystem::path dir =
        options.out.empty() ? std::filesystem::path("packaging/icons") : std::filesystem::path(options.out);
    report = WriteAppIcons(runtime, dir, APP_ICON_NAME, {48, 128, 256});
  } else {
    std::filesystem::path dir =
        options.out.empty() ? host::Assets::Root() / "UI" / "Sprites" : std::filesystem::path(options.out);
    report = WriteUnitIcons(runtime, dir, options.size);
  }
  for (const auto& file : report.written) fmt::print("{}\n", file.string());
  for (const auto& error : report.errors) fmt::print(stderr, "icons: {}\n", error);
  // A picture that could not be written is an output refused, as for the other commands.
  if (report.unwritten) return 2;
  return report.errors.empty() ? 0 : 1;
}

}  // namespace app
