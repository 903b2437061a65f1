// A SIGTERM to the editor's window, with edits not saved: the window closes at once, and the
// edits are in the kept file for the next edit, as the designer left them.
#include <gtest/gtest.h>

#include <csignal>

#include "frontend/support/FrontendTest.h"
#include "frontend/window/Window.h"
#include "tools/editor/EditorFixture.h"

namespace game::editor {
namespace {

class EditorSignalTest : public EditorTest {
 protected:
  void SetUp() override {
    frontendtest::UseHeadlessSdl();
    EditorTest::SetUp();
  }
};

TEST_F(EditorSignalTest, ASigtermKeepsTheUnsavedEdits) {
  const std::filesystem::path folder = dir.Path() / "unsaved";
  std::string error;
  auto level = LoadEditLevel(0, error);
  ASSERT_TRUE(level) << error;
  StartEditor(*level, 0, folder);
  EditLevel edited;
  frontend::WindowOptions options;
  options.width = 640;
  options.height = 480;
  options.maxFrames = 600;
  options.sound = false;
  options.onFirstFrame = [&] {
    editor->Editor().Raise(3);
    edited = Level();
    std::raise(SIGTERM);
  };
  const frontend::WindowResult result = frontend::RunWindow(*rt, options);
  ASSERT_TRUE(result.opened) << result.error;
  EXPECT_LT(result.frames, 5) << "closed at once";
  EXPECT_EQ(editor->KeptOnQuit(), KeptEditsFile(folder, 0));
  auto kept = ReadKeptEdits(KeptEditsFile(folder, 0), error);
  ASSERT_TRUE(kept) << error;
  EXPECT_EQ(kept->level, edited);
  EXPECT_NE(edited, *level);
}

}  // namespace
}  // namespace game::editor
