// The global options on a command line shaped as the program's: accepted before or after a
// command that uses them, the later one winning, refused by a command that has no use for them.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GlobalOptions.h"

namespace {

// What a parse of `line` (words after the program's name) gives; none when it is refused.
std::optional<app::GlobalOptions> Parse(const std::string& line) {
  CLI::App program;
  app::GlobalOptions options;
  app::AddGlobalOptions(program, options, app::USES_ALL);
  app::AddGlobalOptions(*program.add_subcommand("check"), options, app::USES_RESOURCES);
  app::AddGlobalOptions(*program.add_subcommand("shot"), options, app::USES_RESOURCES | app::USES_PICTURE);
  app::AddGlobalOptions(*program.add_subcommand("watch"), options,
                        app::USES_RESOURCES | app::USES_PICTURE | app::USES_WINDOW);
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  std::vector<char*> argv{const_cast<char*>("skirmish")};
  for (std::string& w : words) argv.push_back(w.data());
  try {
    program.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError&) {
    return std::nullopt;
  }
  return options;
}

TEST(GlobalOptionsTest, BeforeOrAfterTheCommandTheLaterWins) {
  struct Case {
    const char* line;
    int width, height;
    bool sizeGiven;
    bool fullscreen, fullscreenGiven;
  };
  const Case cases[] = {
      {"watch", 1280, 720, false, false, false},
      {"--size 800x600 watch", 800, 600, true, false, false},
      {"watch --size 800x600", 800, 600, true, false, false},
      {"--size 800x600 watch --size 640x480", 640, 480, true, false, false},
      {"shot --size 640x480", 640, 480, true, false, false},
      {"watch --fullscreen", 1280, 720, false, true, true},
      // --windowed undoes a full screen saved by the game, so it counts as chosen.
      {"--windowed", 1280, 720, false, false, true},
      {"watch --windowed", 1280, 720, false, false, true},
      {"--fullscreen watch --windowed", 1280, 720, false, false, true},
      {"--windowed watch --fullscreen", 1280, 720, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::optional<app::GlobalOptions> o = Parse(c.line);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->screen.width, c.width);
    EXPECT_EQ(o->screen.height, c.height);
    EXPECT_EQ(o->screen.sizeGiven, c.sizeGiven);
    EXPECT_EQ(o->screen.fullscreen, c.fullscreen);
    EXPECT_EQ(o->screen.fullscreenGiven, c.fullscreenGiven);
  }
}

TEST(GlobalOptionsTest, EveryGroupReachesTheCommandThatUsesIt) {
  auto after = Parse("watch --assets /res --verbose --lang de --renderer software --frames 7");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->assets, "/res");
  EXPECT_TRUE(after->verbose);
  EXPECT_EQ(after->screen.language, "de");
  EXPECT_TRUE(after->screen.languageGiven);
  EXPECT_EQ(after->screen.renderer, frontend::RendererChoice::Software);
  EXPECT_EQ(after->screen.maxFrames, 7);

  auto check = Parse("check --assets /res");
  ASSERT_TRUE(check);
  EXPECT_EQ(check->assets, "/res");
  EXPECT_FALSE(check->screen.languageGiven);
  EXPECT_EQ(check->screen.maxFrames, -1);

  auto before = Parse("--prefs /p.sqlite --frames 3 check");
  ASSERT_TRUE(before);
  EXPECT_EQ(before->prefs, "/p.sqlite");
  EXPECT_EQ(before->screen.maxFrames, 3);
}

TEST(GlobalOptionsTest, ACommandRefusesWhatItHasNoUseForAndBadValues) {
  for (const char* line : {
           "check --size 800x600",           // check draws nothing
           "check --prefs /p.sqlite",        // only the game keeps progress
           "shot --fullscreen",              // a picture has no window
           "shot --frames 3",                //
           "watch --fullscreen --windowed",  // one or the other
           "--fullscreen --windowed",        //
           "watch --size 0x0",               //
           "watch --size 800",               //
           "--size 800x600x2 watch",         //
           "watch --renderer vulkan",        //
           "watch --frames 0",               //
       }) {
    EXPECT_FALSE(Parse(line)) << line;
  }
}

}  // namespace
