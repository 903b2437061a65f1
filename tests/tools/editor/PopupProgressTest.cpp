// The progress popup over a search: the bar and the percentage follow the job, Cancel is a tap,
// and the popup closes with the job's result.
#include "game/hud/PopupFixture.h"
#include "platform/widgets/ProgressBar.h"
#include "tools/editor/EditorInterface.h"
#include "tools/editor/PopupProgress.h"

namespace {

using game::PopupProgress;

// Path of the popup's root object. The tests append child names to it, and Find returning null for
// it means the popup has closed.
constexpr const char* kPopup = "UIRoot/PopupContainer/PopupProgress";

// A job the test moves by hand.
struct FakeJob : game::SolveJob {
  // Shared by the test and the job. The job itself is handed over to the popup, so the test moves
  // it through this state and can still read it after the job is destroyed.
  struct State {
    double progress = 0;
    bool done = false;
    int cancels = 0;
    bool gone = false;
  };
  explicit FakeJob(std::shared_ptr<State> s) : state(std::move(s)) {}
  // The only place gone is set, so a true value proves the popup let go of its job.
  ~FakeJob() override { state->gone = true; }
  double Progress() const override { return state->progress; }
  bool Done() const override { return state->done; }
  void Cancel() override { ++state->cancels; }
  game::SolveResult Result() const override {
    game::SolveResult r;
    r.found = true;
    r.cost = 22;
    // Derived from the taps counted so far, so one job type serves both the finished and the
    // cancelled ending.
    r.cancelled = state->cancels > 0;
    r.army = {{"Swordsman", 16}};
    return r;
  }
  std::shared_ptr<State> state;
};

class PopupProgressTest : public popuptest::PopupTest {
 protected:
  // The popup is the editor's: its template sits with the editor's.
  void Boot() {
    PopupTest::Boot();
    game::editor::RegisterEditorInterface(*rt);
  }
  PopupProgress* OpenWatching(const game::PopupArgs& args = {}) {
    PopupProgress* p = Open<PopupProgress>(args);
    // Every call of the callback adds an entry, so the size of results shows a missing result as
    // well as a repeated one.
    p->Watch(std::make_unique<FakeJob>(state), [this](const game::SolveResult& r) { results.push_back(r); });
    driver->Step();
    return p;
  }
  float Bar() const {
    return rt->Find(std::string(kPopup) + "/Bar")->GetComponent<widgets::ProgressBar>()->value;
  }
  std::string Percent() const { return Shown(std::string(kPopup) + "/Percent"); }

  std::shared_ptr<FakeJob::State> state = std::make_shared<FakeJob::State>();
  std::vector<game::SolveResult> results;
};

TEST_F(PopupProgressTest, FollowsTheJobAndClosesWithItsResult) {
  Boot();
  OpenWatching();
  EXPECT_EQ(Shown(std::string(kPopup) + "/Title"), english.Get("progress_solve_title", false));
  struct Step {
    double progress;
    const char* percent;
  };
  // Rounded down: 100% only once the job says so.
  for (Step s : {Step{0, "0%"}, Step{0.427, "42%"}, Step{0.999, "99%"}}) {
    // The text cuts the fraction off while the bar keeps it: 0.427 shows as 42% with the bar at
    // 0.427, and 0.999 shows as 99%, not 100%.
    state->progress = s.progress;
    driver->Step();
    EXPECT_EQ(Percent(), s.percent);
    EXPECT_FLOAT_EQ(Bar(), static_cast<float>(s.progress));
  }
  EXPECT_TRUE(results.empty());
  state->progress = 1;
  state->done = true;
  // Many frames rather than one, so a callback repeated on later frames would also be caught by
  // the size check below.
  driver->StepFrames(30);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].cost, 22);
  EXPECT_FALSE(results[0].cancelled);
  EXPECT_EQ(rt->Find(kPopup), nullptr);
  EXPECT_TRUE(state->gone);
}

TEST_F(PopupProgressTest, CancelIsATapAndTheResultStillArrives) {
  Boot();
  OpenWatching({std::string("Searching level 3")});
  EXPECT_EQ(Shown(std::string(kPopup) + "/Title"), "Searching level 3");
  ASSERT_TRUE(Tap(std::string(kPopup) + "/CancelBtn"));
  EXPECT_EQ(state->cancels, 1);
  EXPECT_EQ(Shown(std::string(kPopup) + "/Title"), english.Get("progress_cancelling", false));
  // A second tap on the disabled button asks nothing more.
  Tap(std::string(kPopup) + "/CancelBtn");
  EXPECT_EQ(state->cancels, 1);
  // Cancelling only asks. The popup goes on waiting until the job says it is done, and the result
  // then carries cancelled because cancels is 1.
  state->done = true;
  driver->StepFrames(30);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].cancelled);
}

TEST_F(PopupProgressTest, ClosingThePopupDropsTheJob) {
  Boot();
  OpenWatching();
  // The job is still unfinished here, so the popup has to destroy it without calling the callback.
  game::GUIManager::instance->ClearPopups(false);
  driver->StepFrames(3);
  EXPECT_TRUE(state->gone);
  EXPECT_TRUE(results.empty());
}

}  // namespace
