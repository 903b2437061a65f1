// The editor's status line as drawn: a long message (a save that failed, with its reason) stays
// inside the window, in a landscape, a portrait and the smallest window the editor is laid out for.
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "frontend/support/FrontendTest.h"
#include "frontend/window/Offscreen.h"
#include "tools/editor/EditorFixture.h"

namespace game::editor {
namespace {

class EditorStatusShotTest : public EditorTest {
 protected:
  void SetUp() override {
    frontendtest::UseHeadlessSdl();
    EditorTest::SetUp();
  }
};

TEST_F(EditorStatusShotTest, AFailedSaveIsSaidInsideTheWindow) {
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{720, 720}}) {
    SCOPED_TRACE(fmt::format("{}x{}", width, height));
    CopyShipped();
    std::string error;
    auto level = LoadEditLevel(2, error);
    ASSERT_TRUE(level) << error;
    StartEditor(*level, 2, {}, width, height);
    TapColumn(0);
    // A folder where the scene's new text would be written: the save fails, with its reason.
    std::filesystem::create_directories(dir.Path() /
                                        fmt::format("{}.saving-{}", LevelSceneFiles()[2], getpid()));
    Tap("Bar/Save");
    driver->RunFor(0.5);
    ASSERT_NE(editor->Status().find("Not saved"), std::string::npos) << editor->Status();
    frontend::OffscreenCanvas canvas(width, height);
    canvas.Render(*rt);
    const frontend::Image said = canvas.Pixels();
    // For a person to look at, under $SKIRMISH_SHOT_DIR.
    if (const char* shots = std::getenv("SKIRMISH_SHOT_DIR"))
      canvas.SavePng(std::filesystem::path(shots) /
                     fmt::format("editor-save-failed-{}x{}.png", width, height));
    // The same frame without the message.
    auto* status = rt->Find(std::string(kScreen) + "Status")->GetComponent<widgets::Label>();
    status->SetText("");
    canvas.Render(*rt);
    const frontend::Image unsaid = canvas.Pixels();

    // Where the two pictures differ: the message.
    int left = width, right = -1, top = height;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (!(said.At(x, y) == unsaid.At(x, y))) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
        }
    ASSERT_GE(right, 0) << "the message is not drawn";
    EXPECT_GT(left, 0) << "cut at the left edge";
    EXPECT_LT(right, width - 1) << "cut at the right edge";
    EXPECT_GT(top, height / 2) << "the status line stays at the bottom";
  }
}

}  // namespace
}  // namespace game::editor
