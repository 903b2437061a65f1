/*
 * Declares the shared command-line options on a CLI11 command and stores their values in the
 * caller's struct. The bits in `uses` pick the groups to add. Sizes, renderer names and frame
 * counts pass a validator before they are stored, while the size, language and screen mode
 * callbacks also set a flag that marks the value as given.
 */
#include "app/GlobalOptions.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdint>

#include "app/OptionChecks.h"

namespace app {
namespace {

constexpr const char* kGroup = "Global options";

// An empty string tells CLI11 that the text passed; anything else is the refusal to print. The
// numbers parsed here are dropped, and the option's callback parses the text again.
CLI::Validator SizeText() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        int w = 0, h = 0;
        return ParseSize(text, w, h) ? "" : fmt::format("bad size \"{}\": write WxH, e.g. 1280x720", text);
      },
      "WxH", "");
}

}  // namespace

// Splits at the first lowercase `x` and requires `stoi` to consume both halves whole: in
// "1280x720px" it reads 3 of the 5 characters after the `x`, so the text is refused. The outputs
// may already be overwritten when the result is false, as with "0x720".
bool ParseSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  try {
    size_t a = 0, b = 0;
    width = std::stoi(text.substr(0, x), &a);
    height = std::stoi(text.substr(x + 1), &b);
    return a == x && b == text.size() - x - 1 && width > 0 && height > 0 && width <= 8192 && height <= 8192;
  } catch (const std::exception&) {
    // `stoi` throws for a half without a number, as in "x720", and for one too large for an int.
    return false;
  }
}

void AddGlobalOptions(CLI::App& command, GlobalOptions& o, unsigned uses) {
  // The callbacks and bound options keep references into `o`, so it must outlive the parsing of
  // `command`.
  ScreenOptions& s = o.screen;
  // Callbacks, not bound variables, where the command line's choice has to be told apart from
  // the default: the parent's run first, so a value after the command's name lands last.
  if (uses & USES_RESOURCES) {
    command
        .add_option("--assets", o.assets,
                    "resource folder (default: share/skirmish beside the program, else the one built with)")
        ->group(kGroup);
    command.add_flag("--verbose", o.verbose, "the log's info lines on the terminal too")->group(kGroup);
  }
  if (uses & USES_PREFS)
    command.add_option("--prefs", o.prefs, "the player's preference file (default: under XDG_DATA_HOME)")
        ->group(kGroup);
  if (uses & USES_PICTURE) {
    command
        .add_option_function<std::string>(
            "--size",
            [&s](const std::string& text) {
              ParseSize(text, s.width, s.height);
              s.sizeGiven = true;
            },
            "window or picture size, WxH (default 1280x720; the game: as its window was last)")
        ->check(SizeText())
        ->group(kGroup);
    command
        .add_option_function<std::string>(
            "--lang",
            [&s](const std::string& language) {
              s.language = language;
              s.languageGiven = true;
            },
            "language of the interface texts: a table under Localization/, e.g. en (default: as last chosen)")
        ->group(kGroup);
  }
  if (uses & USES_WINDOW) {
    // Kept so that `--windowed` below can exclude it: both write the same two fields.
    CLI::Option* full = command
                            .add_flag_function(
                                "--fullscreen",
                                [&s](std::int64_t) {
                                  s.fullscreen = true;
                                  s.fullscreenGiven = true;
                                },
                                "full screen window (default: as last chosen in the game)")
                            ->group(kGroup);
    command
        .add_flag_function(
            "--windowed",
            [&s](std::int64_t) {
              s.fullscreen = false;
              s.fullscreenGiven = true;
            },
            "a window, not full screen, whatever the game's settings say")
        ->excludes(full)
        ->group(kGroup);
    command
        .add_option_function<std::string>(
            "--renderer", [&s](const std::string& name) { frontend::ParseRendererChoice(name, s.renderer); },
            "window renderer: auto (the GPU's if any), software, opengl")
        ->check(CLI::IsMember({"auto", "software", "opengl"}))
        ->group(kGroup);
    // The range starts at 1, so -1 (no limit) is reached only by leaving the option out.
    command.add_option("--frames", s.maxFrames, "close the window after this many frames")
        ->check(WholeNumberFrom(1, 1000000000))
        ->group(kGroup);
  }
}

}  // namespace app
