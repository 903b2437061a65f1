// The note on the battle screen for a store another program holds locked as the game starts:
// it says the progress waits rather than that it cannot be saved, and it goes as soon as a save
// finds the file free, not only when its seconds are over. For a new player it shows over the
// first tutorial step, where it cannot hide under the caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/host/Log.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Widget.h"
#include "support/ShippedGame.h"
#include "support/StoreLock.h"

namespace {

constexpr const char* kNote = "ScreenContainer/Game/SaveWarning";

class SaveWarningTest : public testsupport::ShippedGameTest {
 protected:
  SaveWarningTest() { tutorialDone = true; }
};

TEST_F(SaveWarningTest, ALockedStoreSaysItWaitsAndTheNoteGoesOnceItIsFree) {
  Shutdown();
  auto options = Options();
  options.prefsBusyMilliseconds = 20;
  host::LogCapture quiet;
  testsupport::StoreLock other(options.prefsFile);
  ASSERT_TRUE(other.Held());
  Restart(options);
  Boot();
  driver->RunFor(0.5);
  host::SceneObject* note = Ui(kNote);
  ASSERT_NE(note, nullptr) << "nothing on screen says so";
  EXPECT_EQ(note->GetComponent<widgets::Label>()->Shown(), "Progress waits: save file in use");

  other.Release();
  driver->RunFor(1);
  EXPECT_NE(Ui(kNote), nullptr) << "nothing was saved yet";
  game::GameData::Save();
  driver->RunFor(0.1);
  EXPECT_EQ(Ui(kNote), nullptr) << "the note stays though the progress is saved";
}

// A new player on a store that keeps nothing (here a file that is not one; in a browser, storage
// it refuses) hears it at the start, while the tutorial's first caption is up: the note is painted
// over the tutorial's dark layer and clear of the caption, on a window and on a phone upright.
class SaveWarningOverTutorialTest : public testsupport::ShippedGameTest,
                                    public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  widgets::PixelRect Box(host::SceneObject* o) {
    const host::Camera* cam = testsupport::InterfaceCamera(*rt);
    widgets::WorldRect r = o->GetComponent<widgets::Widget>()->GetWorldRect();
    host::Vec3 a = cam->WorldToScreen(r.min), b = cam->WorldToScreen(r.max);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
};

TEST_P(SaveWarningOverTutorialTest, ShowsOverTheFirstStepAndClearOfItsCaption) {
  const auto [width, height] = GetParam();
  Shutdown();
  host::RuntimeOptions options = Options();
  options.prefsFile += ".other";
  std::ofstream(options.prefsFile) << "not a preference store";
  host::LogCapture quiet;
  Restart(options);
  Boot(width, height);
  driver->RunFor(0.2);
  host::SceneObject* note = Ui(std::string(kNote) + "/Back");
  host::SceneObject* caption = rt->Find("Tutorial/Caption");
  ASSERT_NE(note, nullptr) << "nothing on screen says so";
  ASSERT_NE(caption, nullptr) << "no tutorial caption at the start";

  auto paintedAt = [&](auto is) {
    const std::vector<widgets::DrawItem> items =
        widgets::BuildDrawList(*rt, *testsupport::InterfaceCamera(*rt));
    auto it = std::find_if(items.begin(), items.end(), is);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
  };
  auto noteText = [](const widgets::DrawItem& i) { return i.text == "Progress cannot be saved"; };
  const std::string captionText = caption->GetComponent<widgets::Label>()->Shown();
  auto captionBack = [&](const widgets::DrawItem& i) { return i.text == captionText; };
  auto darkLayer = [](const widgets::DrawItem& i) { return i.kind == widgets::DrawKind::Mask; };
  ASSERT_GE(paintedAt(noteText), 0);
  EXPECT_GT(paintedAt(noteText), paintedAt(captionBack)) << "the note is drawn under the tutorial's caption";
  const widgets::PixelRect n = Box(note), c = Box(caption);
  EXPECT_TRUE(n.y >= c.y + c.h || c.y >= n.y + n.h)
      << "the note (" << n.y << ".." << n.y + n.h << ") lies over the caption (" << c.y << ".." << c.y + c.h
      << ")";
  EXPECT_GE(n.y, 0);
  EXPECT_LE(n.y + n.h, static_cast<float>(height));

  // The welcome waits for a tap; the next step darkens the screen around its hole while the
  // note still shows.
  driver->RunFor(0.5);
  ASSERT_TRUE(testsupport::TapObject(*driver, "Tutorial/Caption"));
  ASSERT_TRUE(driver->RunUntil([&] { return paintedAt(darkLayer) >= 0; }, 1.0)) << "no dark layer";
  EXPECT_GT(paintedAt(noteText), paintedAt(darkLayer)) << "the note is drawn under the tutorial's dark layer";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SaveWarningOverTutorialTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1170, 2532},
                                           std::pair{720, 1280}));

}  // namespace
