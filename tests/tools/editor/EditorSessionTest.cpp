// A designer's session in the editor by taps on what is drawn: tools and palette through the
// interface's hit test, columns where the editor's camera draws them, drags, undo and redo by
// button and by key, the budget and the wares, a save, test play and back.
#include <gtest/gtest.h>

#include "tools/ToolAssets.h"
#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "tools/editor/EditorController.h"
#include "tools/editor/EditorInterface.h"
#include "tools/editor/LevelFiles.h"
#include "game/boot/Interface.h"
#include "tools/solve/SolveJob.h"
#include "game/map/ColumnVisuals.h"
#include "game/map/HexColumn.h"
#include "game/map/HexagonMap.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/GUIManager.h"
#include "game/units/CharacterArt.h"
#include "game/units/Unit.h"
#include "game/units/UnitTemplate.h"
#include "platform/widgets/Label.h"
#include "support/InterfaceDriver.h"

namespace game::editor {
namespace {

constexpr const char* kScreen = "EditorRoot/ScreenContainer/Editor/";

class EditorSessionTest : public testsupport::ToolAssetsTest {
 protected:
  void SetUp() override {
    ToolAssetsTest::SetUp();
    host::RuntimeOptions o;
    o.prefsFile = ":memory:";
    rt = std::make_unique<host::Runtime>(o);
    driver = std::make_unique<host::HeadlessDriver>(*rt);
    ConfigsManager::ClearAll();
    host::Templates& t = rt->GetTemplates();
    RegisterColumnVisuals(t);
    RegisterCharacterArt(t);
    RegisterUnitTemplate(t);
    RegisterTutorialTypes();
    RegisterInterface(*rt);
    RegisterEditorInterface(*rt);
    rt->CreateObject("ConfigsManager")->AddComponent<ConfigsManager>();
    EditorController::AddEditorScenes(*rt);
    driver->SetScreenSize(1280, 720);
    rt->LoadScene(0);
    editor = &rt->CreateObject("LevelEditor")->AddComponent<EditorController>();
    editor->Open(NewEditLevel(2, {30, {"Swordsman"}}), -1);
    rt->Instantiate("UI/EditorRoot");
    driver->RunFor(0.3);
  }
  void TearDown() override {
    if (auto* m = GUIManager::instance.Get()) rt->DestroyImmediate(m->Object());
    driver.reset();
    rt.reset();
    ConfigsManager::ClearAll();
    ToolAssetsTest::TearDown();
  }

  void Tap(const std::string& path) {
    ASSERT_TRUE(testsupport::TapObject(*driver, kScreen + path)) << path << " is not drawn";
  }
  // Where the top of a column is drawn.
  host::Vec2 ColumnPoint(int index) {
    host::SceneObject* map = rt->Find("LevelEditor/EditorField/HexagonMap");
    std::vector<host::SceneObject*> columns = map ? map->Children() : std::vector<host::SceneObject*>{};
    if (index >= static_cast<int>(columns.size())) {
      ADD_FAILURE() << "no column " << index << " drawn";
      return {};
    }
    host::Vec3 p = rt->MainCamera()->WorldToScreen(columns[static_cast<size_t>(index)]->Position());
    return {p.x, p.y};
  }
  void TapColumn(int index) { driver->Tap(ColumnPoint(index)); }
  // One drag from the first column over the others, a frame at each.
  void DragOver(std::initializer_list<int> columns) {
    auto it = columns.begin();
    driver->PressPointer(ColumnPoint(*it));
    driver->Step();
    for (++it; it != columns.end(); ++it) {
      driver->MovePointer(ColumnPoint(*it));
      driver->Step();
    }
    driver->ReleasePointer(ColumnPoint(*std::prev(columns.end())));
    driver->StepFrames(2);
  }
  const EditLevel& Level() { return editor->Editor().Level(); }
  std::vector<int> Heights() {
    std::vector<int> out;
    for (const EditColumn& c : Level().columns) out.push_back(c.height);
    return out;
  }
  std::string Text(const std::string& path) {
    host::SceneObject* o = rt->Find(kScreen + path);
    auto* label = o ? o->GetComponent<widgets::Label>() : nullptr;
    return label ? label->text : "(no label at " + path + ")";
  }

  // The units standing on the edited field, as "Type@column", of one team.
  std::vector<std::string> Standing(TeamEnum team) {
    std::vector<std::string> out;
    host::SceneObject* field = rt->Find("LevelEditor/EditorField");
    host::SceneObject* map = rt->Find("LevelEditor/EditorField/HexagonMap");
    if (!field || !map) return out;
    for (host::SceneObject* o : field->Children())
      if (auto* u = o->GetComponent<Unit>(); u && u->team == team)
        out.push_back(fmt::format("{}@{}", u->unitName,
                                  map->GetComponent<HexagonMap>()->GetTileIndexByPosition(o->Position())));
    return out;
  }

  std::unique_ptr<host::Runtime> rt;
  std::unique_ptr<host::HeadlessDriver> driver;
  EditorController* editor = nullptr;
};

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
