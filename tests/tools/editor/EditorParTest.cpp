// The level's par in the editor, by taps on what is drawn: its figure and army in the panel, its
// army marked on the map on request, found again by Par under the progress popup, stale after an
// edit that changes its battle, and saved with the level as `solve --write-par` writes it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "frontend/paint/ImageCache.h"
#include "tools/check/Check.h"
#include "tools/editor/EditorFixture.h"
#include "tools/editor/EditorPar.h"
#include "tools/solve/BackgroundSolve.h"
#include "tools/solve/Solve.h"

namespace game::editor {
namespace {

constexpr const char* kProgress = "EditorRoot/PopupContainer/PopupProgress/";

// A search that answers after `polls` looks at it, or once cancelled with what it found so far.
struct LaterJob : SolveJob {
  LaterJob(SolveResult r, int polls) : result(std::move(r)), polls(polls) {}
  double Progress() const override { return 0.5; }
  bool Done() const override { return cancelled || --polls < 0; }
  void Cancel() override { cancelled = true; }
  SolveResult Result() const override {
    SolveResult r = result;
    r.cancelled = cancelled;
    return r;
  }
  SolveResult result;
  mutable int polls;
  bool cancelled = false;
};

SolveResult Win(std::vector<SolveUnit> army, double health) {
  SolveResult r;
  r.found = true;
  r.army = std::move(army);
  r.health = health;
  r.battles = 321;
  return r;
}

class EditorParTest : public EditorTest {
 protected:
  // Shipped level 2, with the par it ships with.
  void OpenLevel2() {
    std::string error;
    auto level = LoadEditLevel(1, error);
    ASSERT_TRUE(level) << error;
    ASSERT_TRUE(level->entry.par) << "level 2 ships with a par";
    shipped = *level->entry.par;
    StartEditor(*level, 1);
  }
  // The searches from here on answer `result` (after `polls` frames); what they were asked
  // goes to `asked`.
  void Searches(SolveResult result, int polls = 0) {
    editor->startSolve = [this, result, polls](const SolveRequest& r) -> std::unique_ptr<SolveJob> {
      asked.push_back(r);
      if (polls == 0) return std::make_unique<AnsweredJob>(result);
      return std::make_unique<LaterJob>(result, polls);
    };
  }
  std::vector<std::string> ParArmy(const std::string& army) {
    std::vector<std::string> out;
    for (const auto& [type, column] : ParEntries(army)) out.push_back(fmt::format("{}@{}", type, column));
    return out;
  }
  host::Color Tint(int column) {
    HexagonMap* map = rt->Find("LevelEditor/EditorField/HexagonMap")->GetComponent<HexagonMap>();
    return map->columns[static_cast<size_t>(column)]->materials[0]->material.color;
  }
  bool Says(const std::string& path, const std::string& what) {
    return Text(path).find(what) != std::string::npos;
  }

  LevelPar shipped;
  std::vector<SolveRequest> asked;
};

TEST_F(EditorParTest, ThePanelShowsTheParAndShowMarksItsArmyOnTheMap) {
  OpenLevel2();
  EXPECT_TRUE(Says("Par/Label", "Par " + ParFigure(shipped.health))) << Text("Par/Label");
  EXPECT_TRUE(Says("Par/Label", ParArmyByType(shipped.army))) << Text("Par/Label");
  EXPECT_EQ(ParArmyByType("Swordsman@1,Archer@2,Swordsman@3"), "2 Swordsman, 1 Archer");
  EXPECT_FALSE(Says("Par/Label", "stale"));

  const int column = ParEntries(shipped.army).front().second;
  const host::Color unmarked = Tint(column);
  EXPECT_EQ(Standing(TeamEnum::Ally), std::vector<std::string>{});
  Tap("Par/Show");
  driver->StepFrames(2);
  EXPECT_TRUE(editor->ParShown());
  EXPECT_EQ(Standing(TeamEnum::Ally), ParArmy(shipped.army));
  EXPECT_FALSE(Tint(column) == unmarked) << "the par's columns are tinted";
  Tap("Par/Show");
  driver->StepFrames(2);
  EXPECT_EQ(Standing(TeamEnum::Ally), std::vector<std::string>{});
  EXPECT_TRUE(Tint(column) == unmarked);

  // A new level has none yet.
  StartEditor(NewEditLevel(2, {30, {"Swordsman"}}), -1);
  EXPECT_TRUE(Says("Par/Label", "No par yet")) << Text("Par/Label");
}

TEST_F(EditorParTest, ParFindsItAgainByHealthAndShowsTheNewBesideTheOld) {
  OpenLevel2();
  // Under the progress popup: Cancel keeps the best found so far, which holds as any par does.
  Searches(Win({{"Swordsman", 16}, {"Archer", 17}}, 0.75049), 1000);
  Tap("Par/Find");
  driver->StepFrames(3);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].byHealth);
  EXPECT_EQ(asked[0].battles, tools::HEALTH_BATTLES) << "the battle cap of solve --objective health";
  EXPECT_EQ(asked[0].level, 2);
  EXPECT_EQ(Level().entry.par->army, shipped.army) << "nothing found yet";
  ASSERT_TRUE(testsupport::TapObject(*driver, std::string(kProgress) + "CancelBtn"));
  driver->RunFor(1);
  EXPECT_EQ(rt->Find(std::string(kProgress) + "CancelBtn"), nullptr);

  ASSERT_TRUE(Level().entry.par);
  EXPECT_EQ(Level().entry.par->army, "Swordsman@16,Archer@17");
  EXPECT_EQ(Level().entry.par->health, 0.75) << "kept as the level list writes it";
  EXPECT_TRUE(Says("Par/Label", fmt::format("Par 75.0%, was {}", ParFigure(shipped.health))))
      << Text("Par/Label");
  EXPECT_TRUE(Says("Par/Label", "1 Swordsman, 1 Archer")) << Text("Par/Label");
  EXPECT_TRUE(Says("Status", "before Cancel")) << Text("Status");
  EXPECT_FALSE(editor->ParStale());
  EXPECT_TRUE(editor->Editor().Dirty()) << "Save writes it";

  // One undo step, as any edit.
  Tap("Bar/Undo");
  EXPECT_EQ(Level().entry.par->army, shipped.army);
  EXPECT_FALSE(editor->ParStale());

  // A search of a level that has changed since is not taken for it.
  Searches(Win({{"Archer", 16}}, 0.5), 3);
  Tap("Par/Find");
  driver->PressKey(host::Key::Redo);  // the keys still edit under the popup
  driver->Step();
  driver->RunFor(1);
  EXPECT_EQ(Level().entry.par->army, "Swordsman@16,Archer@17") << "as redone, not as found";
  EXPECT_TRUE(Says("Status", "changed since")) << Text("Status");
}

TEST_F(EditorParTest, AnEditOfItsBattleMakesTheParStaleAndUndoMakesItHoldAgain) {
  struct Case {
    const char* what;
    std::function<void()> edit;
    bool stale;
  };
  const Case cases[] = {
      {"a column raised", [&] { TapColumn(0); }, true},
      {"an enemy placed",
       [&] {
         Tap("Tools/Enemy");
         TapColumn(1);
       },
       true},
      {"the budget", [&] { Tap("Shop/BudgetUp"); }, true},
      {"a type put on sale", [&] { Tap("Shop/Items/1"); }, true},  // Bomber
      {"the view zoomed", [&] { driver->TurnWheel(2); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenLevel2();
    const int revision = editor->Editor().Revision();
    c.edit();
    driver->StepFrames(2);
    ASSERT_NE(editor->Editor().Revision(), revision) << "the edit was made";
    EXPECT_EQ(editor->ParStale(), c.stale);
    EXPECT_EQ(Says("Par/Label", "stale"), c.stale) << Text("Par/Label");
    Tap("Bar/Undo");
    driver->Step();
    EXPECT_FALSE(editor->ParStale());
    EXPECT_FALSE(Says("Par/Label", "stale")) << Text("Par/Label");
  }
}

TEST_F(EditorParTest, SavingAStaleParFindsItAgainAndTheSavedParReadsBack) {
  struct Case {
    const char* what;
    SolveResult found;
    std::optional<std::string> entry;  // the par member written into Configs/level.json
  };
  const Case cases[] = {
      {"a par found", Win({{"Swordsman", 16}, {"Archer", 17}}, 2.0 / 3),
       R"("par": { "army": "Swordsman@16,Archer@17", "health": 0.667 })"},
      {"no win found", SolveResult{}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CopyShipped();
    OpenLevel2();
    Tap("Shop/BudgetUp");
    ASSERT_TRUE(editor->ParStale());
    Searches(c.found);
    Tap("Bar/Save");
    driver->Step();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].byHealth);
    EXPECT_FALSE(editor->Editor().Dirty()) << editor->Status();
    EXPECT_FALSE(editor->ParStale());
    std::string error;
    auto saved = LoadEditLevel(1, error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(*saved, Level()) << "the level as the editor keeps it";
    EXPECT_EQ(saved->entry.par.has_value(), c.entry.has_value());
    const std::string list = Read("Configs/level.json");
    if (c.entry) {
      EXPECT_NE(list.find(*c.entry), std::string::npos) << list;
    } else {
      EXPECT_TRUE(Says("Status", "without a par")) << Text("Status");
    }
    asked.clear();
  }
}

// A par that is not an army a player could field on the level is named in the panel's problems,
// as `check` names it for the files.
TEST_F(EditorParTest, AParThatDoesNotFitTheLevelIsAProblem) {
  std::string error;
  const std::optional<EditLevel> level = LoadEditLevel(1, error);
  ASSERT_TRUE(level) << error;
  const int enemy = level->enemies.front().column;
  const int free = ParEntries(level->entry.par->army).front().second;
  struct Case {
    std::string army;
    int money;
    std::string problem;
  };
  const Case cases[] = {
      {fmt::format("Wizard@{}", free), 40, "level.json: par.army: Wizard is not on sale in this level"},
      {"Swordsman@999", 40, "level.json: par.army: column 999 is not on the map (37 columns)"},
      {fmt::format("Swordsman@{}", enemy), 40,
       fmt::format("level.json: par.army: column {} is not a free column of the player's", enemy)},
      {fmt::format("Swordsman@{0},Swordsman@{0}", free), 40,
       fmt::format("level.json: par.army: two units on column {}", free)},
      {fmt::format("Swordsman{}", free), 40,
       fmt::format("level.json: par.army: \"Swordsman{}\" does not read: write TYPE@COLUMN,...", free)},
      {level->entry.par->army, 35, "level.json: par.army: the par army costs 40, over the budget of 35"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.army);
    EditLevel bad = *level;
    bad.entry.par->army = c.army;
    bad.entry.money = c.money;
    StartEditor(bad, 1);
    EXPECT_TRUE(Says("Problems/Label", c.problem)) << Text("Problems/Label");
  }
}

// The whole way: the real search beside the editor, the save, and `check` on what was saved.
TEST_F(EditorParTest, ASavedParHoldsWhenCheckReplaysIt) {
  OpenLevel2();
  editor->startSolve = [](const SolveRequest& r) { return tools::StartBackgroundSolve(r, SKIRMISH_EXE); };
  Tap("Shop/BudgetUp");
  Tap("Shop/BudgetUp");
  Tap("Bar/Save");
  // Stepped at a window's pace: the search runs in real time beside us. A guard against a hang,
  // not a speed check.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (editor->Editor().Dirty() && std::chrono::steady_clock::now() < giveUp) {
    driver->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(editor->Editor().Dirty()) << editor->Status();
  ASSERT_TRUE(Level().entry.par);
  EXPECT_EQ(Level().entry.money, 50);
  StopEditor();
  QuietTutorial();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = tools::RunCheck(frontend::PictureProblem);
  const std::string out = testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace game::editor
