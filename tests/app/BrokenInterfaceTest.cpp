// An interface that does not build stops every command that shows it (exit 2), with the file and
// member that broke it, instead of drawing the battlefield with no interface over it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/Edit.h"
#include "app/Sandbox.h"
#include "app/Show.h"
#include "app/ToolAssets.h"
#include "app/UiTree.h"
#include "platform/widgets/Localization.h"

namespace {

// What one command run leaves for the checks: its exit status and what it wrote to stderr. Its
// stdout is not kept.
struct Outcome {
  int status = 0;
  std::string err;
};

class BrokenInterfaceTest : public testsupport::ToolAssetsTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first. The drivers are chosen here, before a test starts a
    // command, because SDL reads these variables when it initialises.
    ToolAssetsTest::SetUp();
    // The game's window opens offscreen, and a box for its error would show nowhere.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The dummy driver plays to no device, so the window commands need no sound card. The last
    // argument, 1, replaces a value the environment already has.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    // The installed localization is process-wide state that a command run in this process may have
    // set. It is cleared so that the next test does not start with it.
    widgets::Localization::Install(nullptr);
    ToolAssetsTest::TearDown();
  }

  // Runs a command inside the test process, with both output streams captured around it. A command
  // that left by exit() would end the whole test program, so each has to return its status.
  static Outcome Run(const std::function<int()>& command) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Outcome o;
    o.status = command();
    // The text is dropped, but the call is needed: it ends the capture, and gtest aborts if
    // another stdout capture starts while one is open.
    testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    return o;
  }
};

TEST_F(BrokenInterfaceTest, EveryCommandShowingTheInterfaceStopsNamingTheFileAndMember) {
  struct Case {
    const char* what;
    std::function<void()> edit;
    std::string line;  // "" for the folder as shipped
  };
  // Each edit only runs in the loop below, on a fresh copy. The edits and the expected lines
  // follow the shipped UIRoot.json: its UIInput is components[1], and defaultScreen and
  // popUpContainer belong to components[2]. Reordering its components or respelling the quoted
  // members calls for the same change here.
  const Case cases[] = {
      {"as shipped", [] {}, ""},
      {"the root cut short", [&] { Write("UI/UIRoot.json", Read("UI/UIRoot.json").substr(0, 300)); },
       "UI/UIRoot.json: not valid JSON"},
      {"a component type there is not",
       [&] { Edit("UI/UIRoot.json", R"("type": "UIInput")", R"("type": "UIInputX")"); },
       R"(UI/UIRoot.json: components[1].type: "UIInputX" is not a component type)"},
      {"the default screen's template missing",
       [&] { std::filesystem::remove(File("Screens/ScreenGame.json")); },
       R"(UI/UIRoot.json: components[2].defaultScreen: "Game" names no screen: there is no )"
       "Screens/ScreenGame.json"},
      {"a position that is not a number",
       [&] { Edit("UI/UIRoot.json", R"("position": [0, -1000, 0])", R"("position": ["NaN", -1000, 0])"); },
       "UI/UIRoot.json: position[0]: the string \"NaN\" where a number is expected"},
      {"a component's number written as a text",
       [&] { Edit("UI/UIRoot.json", R"("minHeight": 720)", R"("minHeight": "Infinity")"); },
       "UI/UIRoot.json: components[0].minHeight: the string \"Infinity\" where a number is expected"},
      {"a container link to nowhere",
       [&] {
         Edit("UI/UIRoot.json", R"("popUpContainer": "PopupContainer")", R"("popUpContainer": "Popups")");
       },
       R"(UI/UIRoot.json: components[2].popUpContainer: "Popups" leads to no object)"},
      {"a popup's template missing", [&] { std::filesystem::remove(File("Popups/PopupGameEnd.json")); },
       "Popups/PopupGameEnd.json: missing"},
  };
  struct Command {
    const char* name;
    std::function<int()> run;
  };
  app::ShowOptions show;
  show.out = File("shot.png");
  app::ShowOptions game;
  app::ScreenOptions screen;
  app::GlobalOptions windowed;  // the game's window, closed after two frames
  windowed.prefs = ":memory:";
  // The shipped case has to end by itself with status 0, so the window needs a frame limit. The
  // watch command takes the same limit through windowed.screen.
  windowed.screen.maxFrames = 2;
  app::SandboxOptions sandbox;
  sandbox.level = 1;
  sandbox.out = File("sandbox.png");
  app::EditOptions edit;
  edit.level = 1;
  edit.shot = File("edit.png");
  // The lambdas hold the option objects above by reference, so those must outlive the loop. The
  // same objects serve every case.
  const Command commands[] = {
      {"shot", [&] { return app::RunShot(show, screen); }},
      {"ui-tree", [&] { return app::RunUiTree(show, screen, false); }},
      {"sandbox", [&] { return app::RunSandbox(sandbox, screen); }},
      {"watch", [&] { return app::RunWatch(game, windowed.screen); }},
      {"edit", [&] { return app::RunEdit(edit, screen); }},
      {"the game", [&] { return app::RunGame(game, windowed); }},
  };
  for (const Case& c : cases) {
    // Puts the shipped files back before the next edit, so that a run meets one broken thing and
    // not those of earlier cases as well.
    CopyShipped();
    c.edit();
    for (const Command& command : commands) {
      SCOPED_TRACE(std::string(c.what) + ", " + command.name);
      Outcome o = Run(command.run);
      // The shipped folder must give 0 from the same six commands. That ties the 2 in the other
      // cases to the edit, and not to a command that fails anyway.
      EXPECT_EQ(o.status, c.line.empty() ? 0 : 2);
      if (!c.line.empty()) {
        EXPECT_NE(o.err.find(c.line), std::string::npos) << o.err;
      }
    }
  }
}

}  // namespace
