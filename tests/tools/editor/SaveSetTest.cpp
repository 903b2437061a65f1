// A save of the editor killed at any step between its files: the next start finds the level's
// files all as they were or all as saved, and nothing left beside them. The kill is a forked
// process ending itself at that step.
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "game/levels/LevelFile.h"
#include "platform/host/Log.h"
#include "tools/ToolAssets.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/LevelFiles.h"
#include "tools/editor/SaveSet.h"

namespace game::editor {
namespace {

class SaveSetTest : public testsupport::ToolAssetsTest {
 protected:
  void TearDown() override {
    SetSaveStepHook(nullptr);
    ToolAssetsTest::TearDown();
  }

  // The texts of the files a save of the level of `scene` touches.
  std::map<std::string, std::string> Set(const std::string& scene) {
    std::map<std::string, std::string> out;
    for (const char* f : {"Configs/level.json", "Scenes/Build.json"}) out[f] = Read(f);
    out[scene] = std::filesystem::exists(dir.Path() / scene) ? Read(scene) : "(none)";
    return out;
  }

  // Saves `level` as `number` in a child process that ends after `step`, as a kill would.
  void SaveKilledAfter(const EditLevel& level, int number, int step) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SetSaveStepHook([step](int at) {
        if (at == step) _exit(0);
      });
      SaveEditLevel(level, number);
      _exit(3);  // the save ran past the step
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the save never reached step " << step;
  }

  // Every file under the resources that a save writes and a kill may leave behind.
  std::vector<std::string> Leftovers() {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
      const std::string name = entry.path().filename().string();
      if (name.find(".saving-") != std::string::npos || name == SAVE_JOURNAL)
        out.push_back(std::filesystem::relative(entry.path(), dir.Path()).string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(SaveSetTest, AKillAtAnyStepLeavesTheOldSetOrTheNewOne) {
  struct Case {
    const char* name;
    int number;  // -1: a new level (scene, level list and build list)
    int files;
  };
  const Case cases[] = {{"level 3", 2, 2}, {"a new level", -1, 3}};
  for (const Case& c : cases) {
    std::string error;
    std::optional<EditLevel> level =
        c.number >= 0 ? LoadEditLevel(c.number, error) : NewEditLevel(3, {40, {"Swordsman"}});
    ASSERT_TRUE(level) << error;
    LevelEditor editor(*level);
    editor.Raise(0);
    editor.SetBudget(level->entry.money + 5);
    const std::string scene = c.number >= 0
                                  ? LevelSceneFiles()[static_cast<size_t>(c.number)]
                                  : fmt::format("Scenes/level{:02}.json", LevelSceneFiles().size() + 1);
    const std::map<std::string, std::string> before = Set(scene);
    ASSERT_EQ(SaveEditLevel(editor.Level(), c.number), "");
    const std::map<std::string, std::string> after = Set(scene);
    ASSERT_NE(before, after);
    CopyShipped();

    // 1 texts written, 2 journal written, 3.. each rename, 3 + files the journal gone.
    for (int step = 1; step <= 3 + c.files; ++step) {
      SCOPED_TRACE(fmt::format("{}, killed after step {}", c.name, step));
      SaveKilledAfter(editor.Level(), c.number, step);
      const SaveRepair repair = FinishInterruptedSave();
      EXPECT_EQ(repair.error, "");
      EXPECT_EQ(Set(scene), step < 2 ? before : after);
      EXPECT_EQ(Leftovers(), std::vector<std::string>{});
      // The renames the kill did not get to are the ones finished now.
      EXPECT_EQ(static_cast<int>(repair.finished.size()), step >= 2 ? std::max(0, c.files - (step - 2)) : 0);
      CopyShipped();
    }
  }
}

TEST_F(SaveSetTest, ASaveOfARunningProcessIsLeftToIt) {
  // Ours: a save under way, texts and journal beside the files.
  const std::string pid = std::to_string(getpid());
  Write("Scenes/level01.json.saving-" + pid, "{}");
  Write(SAVE_JOURNAL, R"({"pid": )" + pid + R"(, "files": ["Scenes/level01.json"]})");
  const std::string scene = Read("Scenes/level01.json");
  const SaveRepair repair = FinishInterruptedSave();
  EXPECT_EQ(repair.error, "");
  EXPECT_TRUE(repair.finished.empty());
  EXPECT_EQ(Read("Scenes/level01.json"), scene);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / SAVE_JOURNAL));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / ("Scenes/level01.json.saving-" + pid)));
}

TEST_F(SaveSetTest, OnlyWhatASaveWritesCountsAsLeftOver) {
  for (const char* name : {"Scenes/level02.json.saving-999999999", "Configs/level.json.saving-999999999",
                           ".save-journal.json.saving-999999999"})
    Write(name, "{}");
  for (const char* name : {"Scenes/notes.txt.saving-999999999", "Scenes/level02.json.saving-",
                           "Scenes/level02.json.saving-12a", "UI/level.json.saving-999999999"})
    Write(name, "kept");
  const SaveRepair repair = FinishInterruptedSave();
  EXPECT_EQ(repair.removed.size(), 3u);
  EXPECT_EQ(Leftovers(), (std::vector<std::string>{
                             "Scenes/level02.json.saving-", "Scenes/level02.json.saving-12a",
                             "Scenes/notes.txt.saving-999999999", "UI/level.json.saving-999999999"}));
}

TEST_F(SaveSetTest, AJournalNamingAFileOutsideTheResourcesIsRefused) {
  Write("Scenes/x.json.saving-999999999", "{}");
  for (const char* files : {R"(["../outside.json"])", R"(["/etc/passwd"])", R"([3])"}) {
    SCOPED_TRACE(files);
    Write(SAVE_JOURNAL, fmt::format(R"({{"pid": 999999999, "files": {}}})", files));
    host::LogCapture log;
    const SaveRepair repair = FinishInterruptedSave();
    EXPECT_NE(repair.error, "");
    EXPECT_EQ(log.Errors().size(), 1u) << "said in the log";
    EXPECT_TRUE(repair.finished.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "outside.json"));
    // The journal and the texts it may need stay for a person to look at.
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / SAVE_JOURNAL));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "Scenes/x.json.saving-999999999"));
  }
}

}  // namespace
}  // namespace game::editor
