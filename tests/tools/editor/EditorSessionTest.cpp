// A designer's session in the editor by taps on what is drawn: tools and palette through the
// interface's hit test, columns where the editor's camera draws them, drags, undo and redo by
// button and by key, the budget and the wares, a save, test play and back.
#include <gtest/gtest.h>

#include "game/battle/GameManager.h"
#include "tools/editor/EditorFixture.h"

namespace game::editor {
namespace {

class EditorSessionTest : public EditorTest {};

TEST_F(EditorSessionTest, ADesignerEditsSavesAndPlaysByTaps) {
  const std::vector<int> flat(19, 0);
  ASSERT_EQ(Heights(), flat);

  // Raise is the tool at the start: a tap raises one column, a drag a row of them at once.
  Tap("Tools/Raise");
  TapColumn(0);
  DragOver({1, 6, 1, 7});
  std::vector<int> raised = flat;
  for (int c : {0, 1, 6, 7}) raised[static_cast<size_t>(c)] = 1;
  EXPECT_EQ(Heights(), raised);

  // Undo takes the drag back as one step; Redo brings it again; Ctrl+Z as the button.
  Tap("Bar/Undo");
  std::vector<int> one = flat;
  one[0] = 1;
  EXPECT_EQ(Heights(), one);
  Tap("Bar/Redo");
  EXPECT_EQ(Heights(), raised);
  driver->PressKey(host::Key::Undo);
  driver->Step();
  EXPECT_EQ(Heights(), one);
  driver->PressKey(host::Key::Redo);
  driver->Step();
  EXPECT_EQ(Heights(), raised);

  // Water from the palette under a new enemy's feet: the panel names the problem.
  Tap("Tools/Enemy");
  Tap("Palette/Items/4");  // the unit types by name: Archer, Bomber, Crossbowman, Defender, Gunner
  EXPECT_EQ(editor->UnitBrush(), "Gunner");
  TapColumn(3);
  ASSERT_EQ(Level().enemies.size(), 2u);
  EXPECT_EQ(Level().enemies[1].unit, "Gunner");
  EXPECT_EQ(Level().enemies[1].column, 3);
  Tap("Tools/Ground");
  Tap("Palette/Items/4");  // the kinds by key: G, S, g, s, w
  EXPECT_EQ(editor->GroundBrush(), "w");
  TapColumn(3);
  driver->Step();
  EXPECT_EQ(Level().columns[3].kind, "w");
  EXPECT_NE(Text("Problems/Label").find("enemies[1].column: column 3 is blocked"), std::string::npos)
      << Text("Problems/Label");
  Tap("Tools/Remove");
  TapColumn(3);
  driver->Step();
  EXPECT_EQ(Level().enemies.size(), 1u);
  EXPECT_EQ(Text("Problems/Label").find("blocked"), std::string::npos) << Text("Problems/Label");

  // A press on a panel paints nothing under it.
  Tap("Tools/Raise");
  const std::vector<int> before = Heights();
  Tap("Tools");
  EXPECT_EQ(Heights(), before);

  // The budget and what is on sale.
  Tap("Shop/BudgetUp");
  EXPECT_EQ(Level().entry.money, 35);
  EXPECT_EQ(Text("Shop/Budget"), "35");
  Tap("Shop/Items/0");  // Archer
  EXPECT_EQ(Level().entry.units, (std::vector<std::string>{"Swordsman", "Archer"}));

  // Saved as a new level after the last; it reads back as edited.
  const size_t levels = LevelSceneFiles().size();
  Tap("Bar/Save");
  EXPECT_EQ(editor->LevelNumber(), static_cast<int>(levels));
  ASSERT_EQ(LevelSceneFiles().size(), levels + 1);
  std::string error;
  auto saved = LoadEditLevel(editor->LevelNumber(), error);
  ASSERT_TRUE(saved) << error;
  EXPECT_EQ(*saved, Level());

  // Test play: the level's placement with its budget and wares; back with the edits intact.
  const EditLevel edited = Level();
  Tap("Bar/Play");
  ASSERT_TRUE(
      driver->RunUntil([] { return GameManager::instance && !GameManager::instance->unitNames.empty(); }, 3));
  EXPECT_EQ(GameManager::instance->money, 35);
  EXPECT_EQ(GameManager::instance->unitNames, edited.entry.units);
  EXPECT_EQ(GameManager::instance->map->columns.size(), edited.columns.size());
  EXPECT_EQ(rt->MainCamera()->Object().Name(), "BattleCamera");
  ASSERT_TRUE(testsupport::TapObject(*driver, "EditorRoot/PlayBar/Back"));
  ASSERT_TRUE(driver->RunUntil([] { return !GameManager::instance; }, 3));
  driver->StepFrames(2);
  EXPECT_FALSE(editor->Playing());
  EXPECT_EQ(Level(), edited);
  TapColumn(5);
  EXPECT_EQ(Level().columns[5].height, 1);
}

// The first edit of a session, one tap, is undone by the button as by the key.
TEST_F(EditorSessionTest, OneTapIsUndoneByTheButton) {
  TapColumn(0);
  ASSERT_EQ(Level().columns[0].height, 1);
  Tap("Bar/Undo");
  EXPECT_EQ(Level().columns[0].height, 0);
}

// Closing the window with edits not saved asks first; each answer does what it says.
TEST_F(EditorSessionTest, ClosingWithUnsavedEditsAsksFirst) {
  constexpr const char* kQuestion = "EditorRoot/PopupContainer/PopupQuestion/";
  auto answer = [&](const char* button) {
    ASSERT_TRUE(testsupport::TapObject(*driver, std::string(kQuestion) + button))
        << button << " is not drawn";
    driver->RunFor(0.5);
  };
  EXPECT_TRUE(rt->AskToQuit()) << "nothing to lose: it closes";

  TapColumn(0);
  ASSERT_TRUE(editor->Editor().Dirty());
  EXPECT_FALSE(rt->AskToQuit());
  driver->RunFor(0.5);
  EXPECT_FALSE(rt->AskToQuit()) << "asked twice while the question is up";
  answer("CancelBtn");
  EXPECT_FALSE(rt->QuitRequested());
  EXPECT_FALSE(rt->Find(std::string(kQuestion) + "CancelBtn"));
  EXPECT_TRUE(editor->Editor().Dirty());

  const size_t levels = LevelSceneFiles().size();
  EXPECT_FALSE(rt->AskToQuit());
  driver->RunFor(0.5);
  answer("SecondBtn");  // Don't save
  EXPECT_TRUE(rt->QuitRequested());
  EXPECT_EQ(LevelSceneFiles().size(), levels);
}

// Save as the answer saves the edits (here as a new level) and then closes.
TEST_F(EditorSessionTest, SaveBeforeClosingSavesThenCloses) {
  TapColumn(3);
  const size_t levels = LevelSceneFiles().size();
  EXPECT_FALSE(rt->AskToQuit());
  driver->RunFor(0.5);
  ASSERT_TRUE(testsupport::TapObject(*driver, "EditorRoot/PopupContainer/PopupQuestion/FirstBtn"));
  driver->RunFor(0.5);
  EXPECT_TRUE(rt->QuitRequested());
  ASSERT_EQ(LevelSceneFiles().size(), levels + 1);
  std::string error;
  auto saved = LoadEditLevel(editor->LevelNumber(), error);
  ASSERT_TRUE(saved) << error;
  EXPECT_EQ(saved->columns[3].height, 1);
}

TEST_F(EditorSessionTest, EnemiesMoveAndTheCameraTurnsPansAndZoomsByHand) {
  const int from = Level().enemies[0].column;
  Tap("Tools/Move");
  TapColumn(from);  // takes the enemy up
  EXPECT_EQ(editor->MovingFrom(), from);
  TapColumn(0);  // and sets it down
  EXPECT_EQ(Level().enemies[0].column, 0);
  EXPECT_EQ(editor->MovingFrom(), -1);

  // Turn: across turns the view, up and down tilts it; one drag is one step.
  Tap("Tools/Turn");
  const host::Vec2 mid{640, 360};
  driver->PressPointer(mid);
  driver->Step();
  driver->MovePointer({mid.x + 50, mid.y});
  driver->Step();
  driver->MovePointer({mid.x + 100, mid.y + 20});
  driver->Step();
  driver->ReleasePointer({mid.x + 100, mid.y + 20});
  driver->StepFrames(2);
  ASSERT_TRUE(Level().camera);
  EXPECT_FLOAT_EQ(Level().camera->yaw, 30);
  EXPECT_FLOAT_EQ(Level().camera->pitch, 52 - 6);
  const host::Vec3 turned = rt->MainCamera()->Object().Forward();

  // Pan: the ground under the finger stays under it.
  Tap("Tools/Pan");
  driver->PressPointer(mid);
  driver->Step();
  driver->MovePointer({mid.x - 120, mid.y});
  driver->Step();
  driver->ReleasePointer({mid.x - 120, mid.y});
  driver->StepFrames(2);
  EXPECT_NE(Level().camera->target.x, 0);
  EXPECT_EQ(rt->MainCamera()->Object().Forward(), turned);

  // The wheel zooms; each step of the camera undoes as any edit.
  driver->TurnWheel(2);
  driver->StepFrames(2);
  EXPECT_GT(Level().camera->size, 0);
  Tap("Bar/Undo");
  EXPECT_FLOAT_EQ(Level().camera->size, 0);
  Tap("Bar/Undo");
  EXPECT_EQ(Level().camera->target.x, 0);
  Tap("Bar/Undo");
  EXPECT_FALSE(Level().camera);
  EXPECT_EQ(Level().enemies[0].column, 0);
}

// A search that has found its army by the time it is asked.
struct FoundJob : SolveJob {
  double Progress() const override { return 1; }
  bool Done() const override { return true; }
  void Cancel() override {}
  SolveResult Result() const override {
    SolveResult r;
    r.found = true;
    r.army = {{"Swordsman", 16}, {"Archer", 17}};
    r.cost = 20;
    r.battles = 7;
    return r;
  }
};

TEST_F(EditorSessionTest, SolveShowsTheCheapestWinOnTheMapUntilTheNextEdit) {
  SolveRequest asked;
  editor->startSolve = [&](const SolveRequest& r) {
    asked = r;
    return std::make_unique<FoundJob>();
  };
  Tap("Bar/Solve");
  driver->RunFor(0.5);
  // The level as edited, not saved: a new level after the last, its texts handed to the search.
  const int levels = static_cast<int>(LevelSceneFiles().size());
  EXPECT_EQ(asked.level, levels + 1);
  const std::string scene = fmt::format("Scenes/level{:02}.json", levels + 1);
  ASSERT_TRUE(asked.texts.count(scene));
  EXPECT_EQ(asked.texts[scene], WriteLevelText(Level()));
  EXPECT_TRUE(asked.texts.count("Scenes/Build.json"));
  EXPECT_EQ(LevelSceneFiles().size(), static_cast<size_t>(levels));  // nothing written

  EXPECT_EQ(Standing(TeamEnum::Ally), (std::vector<std::string>{"Swordsman@16", "Archer@17"}));
  EXPECT_NE(editor->Status().find("Cheapest win: 20 of 30"), std::string::npos) << editor->Status();
  EXPECT_EQ(Text("Status"), editor->Status());

  Tap("Tools/Raise");
  TapColumn(0);
  driver->Step();
  EXPECT_EQ(Standing(TeamEnum::Ally), std::vector<std::string>{});
  EXPECT_EQ(Standing(TeamEnum::Enemy).size(), 1u);
}

}  // namespace
}  // namespace game::editor
