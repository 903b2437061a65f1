// Saving the editor's level into a copy of the resources: in place, as a new level, and the
// list splicing that keeps the rest of a hand-written list as it was.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "game/levels/LevelFile.h"
#include "tools/ToolAssets.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/LevelFiles.h"

namespace game::editor {
namespace {

// Checks that a save changes the text it has to and leaves the rest as it was, character for
// character. SpliceListElement is first tried alone on strings; the fixture's tests then take
// levels through SaveEditLevel and LoadEditLevel and compare both the level read back and the raw
// text on disk. Saving and WriteFileWhole report success as an empty string, while a failed load
// gives no level.
TEST(SpliceListElementTest, ReplacesOrAppendsOneElementAndKeepsTheRest) {
  const std::string list =
      "// budgets\n[\n  // first\n  { \"money\": 1, \"units\": [\"A\"] },\n  {\"money\": 2}\n]\n";
  struct Case {
    const char* name;
    std::string text;
    // Counts from 0, and an index equal to the number of elements appends. The list above has two,
    // so 2 appends and 3 yields nullopt.
    int index;
    std::optional<std::string> expected;
  };
  // The quoted brackets and commas must not count as structure: a scan that ignored quotes would
  // close the list inside "a]". Single quotes delimit strings as well as double ones.
  const Case cases[] = {
      {"first", list, 0, "// budgets\n[\n  // first\n  X,\n  {\"money\": 2}\n]\n"},
      {"last", list, 1, "// budgets\n[\n  // first\n  { \"money\": 1, \"units\": [\"A\"] },\n  X\n]\n"},
      {"append on its own line", list, 2,
       "// budgets\n[\n  // first\n  { \"money\": 1, \"units\": [\"A\"] },\n  {\"money\": 2},\n  X\n]\n"},
      {"append to one line", "[1, 2]", 2, "[1, 2, X]"},
      {"append to empty", "[ ]", 0, "[ X]"},
      {"strings with brackets", "[\"a]\", 'b,}']", 1, "[\"a]\", X]"},
      {"past the end", list, 3, std::nullopt},
      {"not a list", "{\"a\": 1}", 0, std::nullopt},
      {"unclosed", "[{\"a\": 1", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SpliceListElement(c.text, c.index, "X"), c.expected);
  }
}

class LevelFilesTest : public testsupport::ToolAssetsTest {};

TEST_F(LevelFilesTest, ASavedLevelLoadsAsEditedAndTouchesNothingElse) {
  std::string error;
  auto loaded = LoadEditLevel(2, error);
  ASSERT_TRUE(loaded) << error;
  // Both texts have to be read before the save, which rewrites the files in place.
  const std::string listBefore = Read("Configs/level.json");
  const std::string buildBefore = Read("Scenes/Build.json");

  LevelEditor editor(*loaded);
  editor.Raise(3);
  editor.PlaceEnemy(30, "Knight");
  editor.SetBudget(55);
  // Level numbers count from 0, so 2 replaces the third level.
  ASSERT_EQ(SaveEditLevel(editor.Level(), 2), "");
  auto again = LoadEditLevel(2, error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(*again, editor.Level());

  EXPECT_EQ(Read("Scenes/Build.json"), buildBefore);
  // One line of the level list changed: the third entry's budget (its par kept as it was).
  std::string expected = listBefore;
  // The text stops before the entry's closing brace, so whatever follows the units stays in the
  // expected list and is compared too.
  const std::string entry = "{ \"money\": 50, \"units\": [\"Swordsman\", \"Spearman\", \"Archer\"]";
  ASSERT_NE(expected.find(entry), std::string::npos);
  expected.replace(expected.find(entry), entry.size(),
                   "{ \"money\": 55, \"units\": [\"Swordsman\", \"Spearman\", \"Archer\"]");
  EXPECT_EQ(Read("Configs/level.json"), expected);
  // A name with ".saving-" belongs to the temporary text written beside its target; one still
  // present means a save did not finish or clean up.
  for (const auto& f : std::filesystem::directory_iterator(dir.Path() / "Scenes"))
    EXPECT_EQ(f.path().string().find(".saving-"), std::string::npos) << f.path();
}

TEST_F(LevelFilesTest, ANewLevelGoesAfterTheLast) {
  const size_t before = LevelSceneFiles().size();
  EditLevel level = NewEditLevel(3, {40, {"Swordsman", "Archer"}});
  // Starts at a value no saved level can have, so the check below fails if the save does not set
  // it.
  int savedAs = -1;
  ASSERT_EQ(SaveEditLevel(level, -1, &savedAs), "");
  EXPECT_EQ(savedAs, static_cast<int>(before));
  const std::vector<std::string> files = LevelSceneFiles();
  ASSERT_EQ(files.size(), before + 1);
  // The number counts from 0 but the file name from 1: with 12 levels before, the new one is
  // number 12 in Scenes/level13.json.
  EXPECT_EQ(files.back(), fmt::format("Scenes/level{:02}.json", before + 1));
  std::string error;
  auto loaded = LoadEditLevel(savedAs, error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(*loaded, level);
}

TEST_F(LevelFilesTest, AWriteThatCannotFinishLeavesNoTrace) {
  // A folder where the file should go: the rename fails, whoever runs the test.
  Write("Scenes/blocker.json/inside.json", "[]");
  // The error must come back as text, and the folder in the way must keep its contents.
  EXPECT_NE(WriteFileWhole(File("Scenes/blocker.json"), "{}"), "");
  EXPECT_EQ(Read("Scenes/blocker.json/inside.json"), "[]");
  for (const auto& f : std::filesystem::directory_iterator(dir.Path() / "Scenes"))
    EXPECT_EQ(f.path().string().find(".saving-"), std::string::npos) << f.path();
}

}  // namespace
}  // namespace game::editor
