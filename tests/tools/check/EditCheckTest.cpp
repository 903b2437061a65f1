// A level made only in the editor and saved into the resources passes `check`; a fault made in
// the editor is reported by `check` in the words the editor's panel shows.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include "game/config/UnitConfig.h"
#include "platform/records/Json.h"
#include "tools/ToolAssets.h"
#include "tools/check/Check.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/LevelFiles.h"
#include "tools/solve/Solve.h"

namespace {

// Saves levels drawn in the editor into the test's resources and compares what the asset check
// then says with what the editor itself says. SetUp quiets the tutorial and loads the unit types
// that the editor's problem list is judged against. Each test starts from Drawn, saves it as a new
// level and reads the check's problems back as text. The save must come before Check, which reads
// the files and not the editor.
class EditCheckTest : public testsupport::ToolAssetsTest {
 protected:
  void SetUp() override {
    ToolAssetsTest::SetUp();
    QuietTutorial();
    units_ = records::FromJson<game::UnitTypes>(Read("Configs/unit.json"), "Configs/unit.json").value();
  }
  std::vector<std::string> Check() {
    tools::AssetCheck check;
    tools::CheckAssets(check);
    std::vector<std::string> out;
    for (const tools::Problem& p : check.Problems()) out.push_back(p.Text());
    return out;
  }
  // A level drawn from nothing: a hill, a pond, three enemies, a budget and what is on sale.
  game::editor::LevelEditor Drawn() {
    game::editor::LevelEditor editor(game::editor::NewEditLevel(4, {45, {"Swordsman"}}));
    editor.BeginStroke();
    for (int c : {0, 1, 2, 3}) editor.Raise(c);
    editor.EndStroke();
    // Raised a second time outside the stroke, so the centre stands above columns 1 to 3.
    editor.Raise(0);
    for (int c : {13, 14}) editor.SetKind(c, "w");
    editor.SetOnSale("Archer", true);
    editor.PlaceEnemy(10, "Knight");
    editor.PlaceEnemy(0, "Archer");
    editor.SetBudget(60);
    return editor;
  }
  game::UnitTypes units_;
};

TEST_F(EditCheckTest, ALevelMadeInTheEditorAndGivenItsParChecksClean) {
  game::editor::LevelEditor editor = Drawn();
  ASSERT_TRUE(editor.Problems(&units_).empty());
  int level = -1;
  ASSERT_EQ(game::editor::SaveEditLevel(editor.Level(), -1, &level), "");
  // The save hands back a zero-based index while the message counts from one: index 5 gives "[5]:
  // level 6 has no par".
  const std::string missing = fmt::format("Configs/level.json: [{}]: level {} has no par", level, level + 1);
  std::vector<std::string> before = Check();
  // Exactly one problem also proves that the other resources add none of their own.
  ASSERT_EQ(before.size(), 1u);
  EXPECT_TRUE(before[0].starts_with(missing)) << before[0];

  tools::SolveOptions o;
  o.objective = tools::Objective::Health;
  o.battles = 200;
  // The solver stores the par it finds through this hook; without it the second Check would still
  // miss the par.
  o.writePar = game::editor::SaveLevelPars;
  o.level = level + 1;
  o.quiet = true;
  o.jobs = 1;
  testing::internal::CaptureStdout();
  const int status = tools::RunSolve(o);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(status, 0);
  EXPECT_EQ(Check(), std::vector<std::string>{});
}

TEST_F(EditCheckTest, CheckReportsWhatTheEditorShows) {
  game::editor::LevelEditor editor = Drawn();
  editor.SetKind(10, "w");  // water under the knight
  editor.SetBudget(3);
  int level = -1;
  ASSERT_EQ(game::editor::SaveEditLevel(editor.Level(), -1, &level), "");
  std::vector<std::string> reported = Check();
  const std::string scene = fmt::format("Scenes/level{:02}.json", level + 1);
  for (const game::LevelProblem& p : editor.Problems(&units_)) {
    // The prefix "level.json: " is 12 characters long, so substr(12) leaves the bare member: at
    // index 5, "level.json: par.army" becomes "Configs/level.json: [5].par.army". Other members
    // belong to the scene file.
    const std::string text =
        p.member.starts_with("level.json: ")
            ? fmt::format("Configs/level.json: [{}].{}: {}", level, p.member.substr(12), p.what)
            : fmt::format("{}: {}: {}", scene, p.member, p.what);
    EXPECT_NE(std::find(reported.begin(), reported.end(), text), reported.end()) << text;
  }
  // The loop finds each editor problem in the report; equal counts keep the check from adding
  // others.
  EXPECT_EQ(editor.Problems(&units_).size(), reported.size());
}

}  // namespace
