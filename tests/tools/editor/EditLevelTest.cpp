// The level file as the editor reads and writes it: the shipped files come back byte for byte,
// an edited level reads back as it was edited, and the game reads what the editor writes.
#include <gtest/gtest.h>

#include "game/levels/LevelFile.h"
#include "platform/host/Assets.h"
#include "tools/editor/EditLevel.h"
#include "tools/editor/LevelEditor.h"

namespace game::editor {
namespace {

// Takes level text through the editor's reader and writer and compares the result with the source
// text, the edited level or what the game's own reader makes of it. The level list entry, with
// budget and units on sale, travels beside the scene text and is passed to the reader separately.
// Costing and ExpectSameMap are helpers: one builds a unit type with just a price, the other
// compares two maps column by column.
UnitConfig Costing(int cost) {
  UnitConfig u;
  u.cost = cost;
  return u;
}

void ExpectSameMap(const LevelMap& a, const LevelMap& b) {
  EXPECT_EQ(a.tileSize, b.tileSize);
  EXPECT_EQ(a.heightOffset, b.heightOffset);
  // A size mismatch leaves this helper before the loop can index past the shorter map; the calling
  // test still goes on.
  ASSERT_EQ(a.columns.size(), b.columns.size());
  for (size_t i = 0; i < a.columns.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.columns[i].height, b.columns[i].height);
    EXPECT_EQ(a.columns[i].visualName, b.columns[i].visualName);
    EXPECT_EQ(a.columns[i].blocked, b.columns[i].blocked);
    EXPECT_EQ(a.columns[i].dropable, b.columns[i].dropable);
  }
}

TEST(EditLevelTest, ShippedLevelsAreWrittenBackAsTheyAre) {
  const std::vector<std::string> files = LevelSceneFiles();
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::string text = host::Assets::ReadText(file).value();
    EXPECT_EQ(WriteLevelText(ReadEditLevel(text, file, {})), text);
  }
}

TEST(EditLevelTest, AnEditedLevelReadsBackAsEdited) {
  // Needs at least five shipped levels, since at() throws on a missing index.
  const std::string file = LevelSceneFiles().at(4);
  LevelEditor editor(ReadEditLevel(host::Assets::ReadText(file).value(), file, {70, {"Spearman"}}));
  editor.Raise(0);
  editor.SetHeight(12, -3);
  editor.SetHeight(13, 12);  // a wider cell: the rows stay aligned and readable
  editor.SetDropable(7, true);
  editor.SetKind(8, "g");
  editor.PlaceEnemy(20, "Knight");
  editor.RemoveEnemy(2);
  editor.SetCamera({45, 20, 6.5f, {0.5f, -1}});
  const EditLevel& edited = editor.Level();

  const std::string text = WriteLevelText(edited);
  // The entry is handed back in, so this equality tests what the scene text carries: columns,
  // enemies and camera.
  EXPECT_EQ(ReadEditLevel(text, file, edited.entry), edited);
  // The game's reader sees the same battlefield and army.
  LevelFile game = ReadLevelText(text, file);
  ExpectSameMap(game.map, ToLevelMap(edited));
  ASSERT_EQ(game.enemies.size(), edited.enemies.size());
  for (size_t i = 0; i < edited.enemies.size(); ++i) {
    EXPECT_EQ(game.enemies[i].unit, edited.enemies[i].unit);
    EXPECT_EQ(game.enemies[i].column, edited.enemies[i].column);
  }
  EXPECT_EQ(game.camera.pitch, 45);
  EXPECT_EQ(game.camera.target.y, -1);
}

TEST(EditLevelTest, ASmallEditIsASmallDiff) {
  const std::string file = LevelSceneFiles().at(0);
  const std::string text = host::Assets::ReadText(file).value();
  LevelEditor editor(ReadEditLevel(text, file, {}));
  editor.Raise(0);  // the centre, in the middle row
  const std::string saved = WriteLevelText(editor.Level());
  // Equal lengths are required first, because the loop below indexes both texts by the same
  // position.
  ASSERT_EQ(saved.size(), text.size());
  size_t differ = 0;
  // Each comparison adds 0 or 1, so the sum is the number of differing characters; raising one
  // column from 0 to 1 changes a single digit.
  for (size_t i = 0; i < text.size(); ++i) differ += text[i] != saved[i];
  EXPECT_EQ(differ, 1u);
  EXPECT_NE(saved.find("\"0G 0G 0G 1G 0G 0G 0G\""), std::string::npos);
}

TEST(EditLevelTest, ANewLevelIsOneTheGameReads) {
  for (int rings : {1, 2, 6}) {
    SCOPED_TRACE(rings);
    EditLevel level = NewEditLevel(rings, {30, {"Swordsman", "Archer"}});
    EXPECT_EQ(level.Rings(), rings);
    LevelFile game = ReadLevelText(WriteLevelText(level), "new");
    EXPECT_EQ(game.map.columns.size(), level.columns.size());
    // Both types on sale cost 10 against a budget of 30, so price gives the problem list nothing
    // to report.
    const UnitTypes units = {{"Swordsman", Costing(10)}, {"Archer", Costing(10)}};
    EXPECT_TRUE(LevelEditor(level).Problems(&units).empty());
  }
}

}  // namespace
}  // namespace game::editor
