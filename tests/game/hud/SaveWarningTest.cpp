// The note on the battle screen for a store another program holds locked as the game starts:
// it says the progress waits rather than that it cannot be saved, and it goes as soon as a save
// finds the file free, not only when its seconds are over.
#include <gtest/gtest.h>

#include "platform/host/Log.h"
#include "platform/widgets/Label.h"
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

}  // namespace
