// The editing operations on a one-ring map, each undone and redone, and the edits the model
// refuses.
#include <gtest/gtest.h>

#include <functional>

#include "tools/editor/LevelEditor.h"

namespace game::editor {
namespace {

// Runs LevelEditor against a hand-made seven-column level and checks the level, the undo history
// and the list of problems after edits. SmallLevel() builds a fresh copy on every call, so the
// tests share no state and can compare with it as the untouched original. The two table tests hold
// an edit as a lambda over the editor: an accepted one returns true and must match the same change
// made by hand, a refused one returns false and leaves no undo step. Costing() gives the problem
// checks units with a known price.
UnitConfig Costing(int cost) {
  UnitConfig u;
  u.cost = cost;
  return u;
}

// Seven columns: the centre and ring 1; "w" is water (blocked), an archer on column 4, one
// step above the centre.
EditLevel SmallLevel() {
  EditLevel l;
  // After key and look come two flags, blocked and then droppable. Grass has a kind for either
  // droppable value, water only a non-droppable one, and the two droppable cases below depend on
  // that difference.
  l.kinds = {{"G", "grass", false, false}, {"g", "grass", false, true}, {"w", "water", true, false}};
  // The position in this list is the column number. Columns 0, 1 and 6 are the droppable ones, and
  // columns 1 and 4 start at height 1, so raising column 1 gives 2.
  l.columns = {{0, "g"}, {1, "g"}, {0, "G"}, {0, "w"}, {1, "G"}, {0, "G"}, {0, "g"}};
  l.enemies = {{"Archer", 4}};
  l.entry = {30, {"Swordsman"}};
  return l;
}

// One change written twice: edit makes it through the editor, expected makes it directly on the
// data. A new operation needs both halves.
struct EditCase {
  const char* name;
  std::function<bool(LevelEditor&)> edit;
  std::function<void(EditLevel&)> expected;  // what the edit does to SmallLevel()
};

TEST(LevelEditorTest, EachEditChangesTheLevelAndUndoesAndRedoes) {
  const EditCase cases[] = {
      {"raise", [](LevelEditor& e) { return e.Raise(1); }, [](EditLevel& l) { l.columns[1].height = 2; }},
      {"lower", [](LevelEditor& e) { return e.Lower(0); }, [](EditLevel& l) { l.columns[0].height = -1; }},
      {"set height", [](LevelEditor& e) { return e.SetHeight(5, 7); },
       [](EditLevel& l) { l.columns[5].height = 7; }},
      {"paint kind", [](LevelEditor& e) { return e.SetKind(2, "w"); },
       [](EditLevel& l) { l.columns[2].kind = "w"; }},
      {"droppable to an existing kind", [](LevelEditor& e) { return e.SetDropable(2, true); },
       [](EditLevel& l) { l.columns[2].kind = "g"; }},
      {"droppable adds a kind", [](LevelEditor& e) { return e.SetDropable(3, true); },
       [](EditLevel& l) {
         // No droppable water exists yet, so a kind is added under the free key "w2" with blocked
         // still true. Column 2 above needs no new kind, since "g" already is droppable grass.
         l.kinds.push_back({"w2", "water", true, true});
         l.columns[3].kind = "w2";
       }},
      {"place enemy", [](LevelEditor& e) { return e.PlaceEnemy(5, "Knight"); },
       [](EditLevel& l) {
         // A new enemy goes to the end of the list, and the comparison depends on that order.
         // Placing on column 4, where the archer stands, changes its type instead of adding a
         // second enemy.
         l.enemies.push_back({"Knight", 5});
       }},
      {"change enemy type", [](LevelEditor& e) { return e.PlaceEnemy(4, "Knight"); },
       [](EditLevel& l) { l.enemies[0].unit = "Knight"; }},
      {"move enemy", [](LevelEditor& e) { return e.MoveEnemy(4, 6); },
       [](EditLevel& l) { l.enemies[0].column = 6; }},
      {"remove enemy", [](LevelEditor& e) { return e.RemoveEnemy(4); },
       [](EditLevel& l) { l.enemies.clear(); }},
      {"budget", [](LevelEditor& e) { return e.SetBudget(55); }, [](EditLevel& l) { l.entry.money = 55; }},
      {"on sale", [](LevelEditor& e) { return e.SetOnSale("Archer", true); },
       [](EditLevel& l) { l.entry.units.push_back("Archer"); }},
      {"off sale", [](LevelEditor& e) { return e.SetOnSale("Swordsman", false); },
       [](EditLevel& l) { l.entry.units.clear(); }},
      {"camera",
       [](LevelEditor& e) {
         return e.SetCamera({40, 30, 6, {1, -1}});
       },
       [](EditLevel& l) {
         l.camera = CameraValues{40, 30, 6, {1, -1}};
       }},
      {"camera pitch kept looking down",
       [](LevelEditor& e) {
         return e.SetCamera({0, 0, -2, {}});
       },
       [](EditLevel& l) {
         // The first value is the pitch: 0 is lifted to 10, and the negative size -2 becomes 0.
         // The edit is accepted with corrected values, not refused.
         l.camera = CameraValues{10, 0, 0, {}};
       }},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    const EditLevel before = SmallLevel();
    // The whole level is compared with this copy, so an edit that also changes something else
    // fails.
    EditLevel after = before;
    c.expected(after);
    LevelEditor editor(before);
    ASSERT_TRUE(c.edit(editor));
    EXPECT_EQ(editor.Level(), after);
    EXPECT_TRUE(editor.Dirty());
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Level(), before);
    // One Undo has to empty the history; an edit recorded as two steps would still have one left
    // here.
    EXPECT_FALSE(editor.CanUndo());
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(editor.Level(), after);
    EXPECT_FALSE(editor.CanRedo());
  }
}

TEST(LevelEditorTest, RefusedEditsChangeNothingAndLeaveNoStep) {
  // The edits of the first case are joined by ||, which goes on only while the result is false, so
  // a false total proves that all three were refused. Column 7 is one past the last, 6.
  const std::pair<const char*, std::function<bool(LevelEditor&)>> cases[] = {
      {"column off the map", [](LevelEditor& e) { return e.Raise(7) || e.Lower(-1) || e.SetKind(9, "g"); }},
      {"unknown kind", [](LevelEditor& e) { return e.SetKind(0, "x"); }},
      {"kind it has", [](LevelEditor& e) { return e.SetKind(0, "g"); }},
      {"droppable already", [](LevelEditor& e) { return e.SetDropable(0, true); }},
      {"enemy on water", [](LevelEditor& e) { return e.PlaceEnemy(3, "Knight"); }},
      {"enemy of the type there", [](LevelEditor& e) { return e.PlaceEnemy(4, "Archer"); }},
      {"move onto water", [](LevelEditor& e) { return e.MoveEnemy(4, 3); }},
      {"move from an empty column", [](LevelEditor& e) { return e.MoveEnemy(0, 1); }},
      {"remove from an empty column", [](LevelEditor& e) { return e.RemoveEnemy(0); }},
      {"same budget", [](LevelEditor& e) { return e.SetBudget(30); }},
      {"on sale already", [](LevelEditor& e) { return e.SetOnSale("Swordsman", true); }},
  };
  for (const auto& [name, edit] : cases) {
    SCOPED_TRACE(name);
    LevelEditor editor(SmallLevel());
    EXPECT_FALSE(edit(editor));
    EXPECT_EQ(editor.Level(), SmallLevel());
    EXPECT_FALSE(editor.CanUndo());
  }
}

TEST(LevelEditorTest, HeightsStopAtTheLimitsTheLevelFileReads) {
  LevelEditor editor(SmallLevel());
  // A height beyond the limit is cut to it and still counts as an edit, because column 0 moves
  // from 0 to the maximum. Raise at the limit changes nothing and so returns false.
  ASSERT_TRUE(editor.SetHeight(0, LEVEL_MAP_MAX_HEIGHT + 5));
  EXPECT_EQ(editor.Level().columns[0].height, LEVEL_MAP_MAX_HEIGHT);
  EXPECT_FALSE(editor.Raise(0));
  ASSERT_TRUE(editor.SetHeight(0, -LEVEL_MAP_MAX_HEIGHT));
  EXPECT_FALSE(editor.Lower(0));
}

TEST(LevelEditorTest, AStrokeIsOneStepAndPaintsEachColumnOnce) {
  LevelEditor editor(SmallLevel());
  editor.BeginStroke();
  // Every column is passed twice but rises once: 0 to 1, 1 to 2 and 0 to 1. Without the
  // once-per-stroke rule they would end at 2, 3 and 2.
  for (int c : {0, 1, 0, 2, 1, 2}) editor.Raise(c);  // a drag back and forth
  editor.EndStroke();
  EXPECT_EQ(editor.Level().columns[0].height, 1);
  EXPECT_EQ(editor.Level().columns[1].height, 2);
  EXPECT_EQ(editor.Level().columns[2].height, 1);
  ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(editor.Level(), SmallLevel());
  EXPECT_FALSE(editor.CanUndo());

  // A new edit after an undo drops what could have been redone.
  editor.Redo();
  // The stroke can be redone again at this point, so the false CanRedo() below comes from the
  // budget edit, 30 to 5.
  editor.Undo();
  editor.SetBudget(5);
  EXPECT_FALSE(editor.CanRedo());
}

TEST(LevelEditorTest, ProblemsPointAtTheirColumns) {
  // Swordsman, the one unit on sale, costs 10: the starting budget of 30 buys it, the later 5 does
  // not.
  const UnitTypes units = {{"Archer", Costing(9)}, {"Swordsman", Costing(10)}, {"Knight", Costing(20)}};
  LevelEditor editor(SmallLevel());
  EXPECT_TRUE(editor.Problems(&units).empty());

  // SetKind accepts water under a standing enemy, though PlaceEnemy refuses to put one on water;
  // the conflict is reported by Problems() instead.
  editor.SetKind(4, "w");  // water under the archer
  editor.SetBudget(5);
  std::vector<LevelProblem> problems = editor.Problems(&units);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].member, "enemies[0].column");
  EXPECT_EQ(problems[0].what, "column 4 is blocked");
  EXPECT_EQ(problems[0].columns, std::vector<int>{4});
  EXPECT_EQ(problems[1].member, "level.json: money");

  // Walls of water and a cliff around the player's columns 0, 1 and 6: no enemy walks in.
  LevelEditor walled(SmallLevel());
  // Column 3 is water already, so 2, 3 and 5 are now blocked. That leaves the archer's column 4,
  // which at height 3 stands three steps above the centre instead of one.
  for (int c : {2, 5}) walled.SetKind(c, "w");
  walled.SetHeight(4, 3);
  problems = walled.Problems(&units);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].member, "map");
  EXPECT_EQ(problems[0].columns, (std::vector<int>{0, 1, 6}));
}

}  // namespace
}  // namespace game::editor
