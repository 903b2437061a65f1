/*
 * Finds the window icon on disk and runs the command that draws icon files. The command starts the
 * game in its tool mode, draws either the program's icons or the units' into a folder, and turns
 * the resulting report into printed lines and an exit status.
 */
#include "app/Icons.h"

#include <fmt/core.h>

#include <iterator>
#include <system_error>

#include "app/art/AppIcon.h"
#include "app/art/AppIconSvg.h"
#include "app/art/UnitIcons.h"
#include "game/boot/GameSetup.h"
#include "platform/host/Assets.h"
#include "platform/host/Runtime.h"

namespace app {

std::string AppIconFile(int px) {
  const std::string name = std::string(APP_ICON_NAME) + ".png";
  const std::string size = std::to_string(px);
  // With resources in /usr/share/skirmish and `px` 64, this gives
  // /usr/share/icons/hicolor/64x64/apps/ plus the name; the `..` is resolved on the text alone.
  const std::filesystem::path installed =
      (host::Assets::Root() / ".." / "icons" / "hicolor" / (size + "x" + size) / "apps" / name)
          .lexically_normal();
  const std::filesystem::path built = std::filesystem::path(SKIRMISH_ICONS_DIR) / size / name;
  std::error_code ec;
  // The installed file wins over the source tree's. Passing `ec` makes a failed lookup count as
  // not found instead of throwing.
  for (const auto& file : {installed, built})
    if (std::filesystem::is_regular_file(file, ec)) return file.string();
  return "";
}

int RunIcons(const IconsOptions& options) {
  host::RuntimeOptions ro;
  ro.prefsFile = ":memory:";
  host::Runtime runtime(ro);
  game::StartGame(runtime, game::kToolStart);
  IconReport report;
  if (options.app) {
    std::filesystem::path dir =
        options.out.empty() ? std::filesystem::path("packaging/icons") : std::filesystem::path(options.out);
    report =
        WriteAppIcons(runtime, dir, APP_ICON_NAME, {std::begin(APP_ICON_SIZES), std::end(APP_ICON_SIZES)});
    // The SVG is attempted only after the PNGs gave no errors, so replacing the error list loses
    // nothing, while the written files are appended.
    if (report.errors.empty()) {
      IconReport svg = WriteAppIconSvg(runtime, dir, APP_ICON_NAME);
      report.written.insert(report.written.end(), svg.written.begin(), svg.written.end());
      report.errors = svg.errors;
      report.unwritten = svg.unwritten;
    }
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
