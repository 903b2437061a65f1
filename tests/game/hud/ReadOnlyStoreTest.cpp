// A data folder the game may not write: the game still starts where the player was, says once
// (in the log and on the battle screen) that progress cannot be saved, plays on, and leaves the
// file exactly as it found it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "game/config/GameData.h"
#include "game/levels/LevelManager.h"
#include "platform/host/Log.h"
#include "support/ShippedGame.h"
#include "support/Unprivileged.h"

namespace {

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ReadOnlyStoreTest : public testsupport::ShippedGameTest {
 protected:
  ReadOnlyStoreTest() { tutorialDone = true; }
};

TEST_F(ReadOnlyStoreTest, TheGameRunsSaysSoOnceAndLosesNothing) {
  // A player on the second level with some coins.
  game::GameData reached = *game::GameData::Instance;
  reached.level = 1;
  reached.coin = 55;
  rt->Prefs().SetString(game::GameData::KEY, reached.ToSavedText());
  Shutdown();
  driver.reset();
  rt.reset();  // the store closed, as at the end of a run
  const std::filesystem::path file = dir.Path() / "prefs.sqlite";
  const std::string before = Bytes(file);
  ASSERT_FALSE(before.empty());
  chmod(file.c_str(), 0444);
  chmod(dir.Path().c_str(), 0555);

  std::string problems = testsupport::InUnprivilegedChild([&] {
    std::string p;
    auto expect = [&](bool ok, const char* what) {
      if (!ok) p += std::string(what) + "; ";
    };
    host::LogCapture log;
    Restart(Options());
    Boot();
    expect(!rt->Prefs().CannotSave().empty(), "the store did not notice it cannot save");
    expect(game::LevelManager::instance && game::LevelManager::instance->level == 1,
           "not on the level reached");
    expect(game::GameData::Instance && game::GameData::Instance->coin == 55, "the coins were lost");
    driver->RunFor(0.5);
    expect(Ui("ScreenContainer/Game/SaveWarning") != nullptr, "nothing on screen says so");
    game::LevelManager::instance->LoadNextLevel();  // progress made in this run stays in memory
    expect(WaitForLevel(), "the next level did not load");
    expect(rt->Prefs().GetString(game::GameData::KEY).find("\"level\":2") != std::string::npos,
           "the run's own progress is not kept for the run");
    driver->RunFor(6);
    expect(Ui("ScreenContainer/Game/SaveWarning") == nullptr, "the note never goes");
    int said = 0;
    for (const std::string& e : log.Errors()) said += e.find("progress cannot be saved") != std::string::npos;
    if (said != 1) p += "said " + std::to_string(said) + " times that progress cannot be saved; ";
    return p;
  });
  chmod(dir.Path().c_str(), 0755);
  chmod(file.c_str(), 0644);
  EXPECT_EQ(problems, "");
  EXPECT_EQ(Bytes(file), before) << "the file changed";
  Restart(Options());  // for the fixture's end
}

}  // namespace
