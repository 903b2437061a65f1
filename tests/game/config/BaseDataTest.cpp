/*
 * Checks the time arithmetic of a task that runs from startTime to nextUpdateDate, here a
 * ten-minute one from 10:00 to 10:10. The current moment is passed in by hand, so no result hangs
 * on the wall clock.
 */
#include <gtest/gtest.h>

#include "game/config/BaseData.h"
#include "platform/records/Json.h"

namespace game {
namespace {

records::DateTime At(int hour, int minute, int second, int ms = 0) {
  return *records::DateTime::FromParts(2024, 5, 1, hour, minute, second, ms);
}

class BaseDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    task.startTime = At(10, 0, 0);
    task.nextUpdateDate = At(10, 10, 0);
  }
  BaseData task;
};

TEST_F(BaseDataTest, ProgressAndRemainingTime) {
  EXPECT_FLOAT_EQ(task.GetCurrentProgress(At(10, 5, 0)), 0.5f);
  EXPECT_DOUBLE_EQ(task.GetRemainingTimeInSec(At(10, 5, 0)), 300.0);
  EXPECT_FLOAT_EQ(task.GetTotalTime(), 600000.0f);
  // Progress is not clamped: five minutes before the start is -300 s of 600 s, so -0.5.
  EXPECT_FLOAT_EQ(task.GetCurrentProgress(At(9, 55, 0)), -0.5f);
  EXPECT_FLOAT_EQ(task.GetCurrentProgress(At(10, 20, 0)), 2.0f);
  EXPECT_DOUBLE_EQ(task.GetRemainingTimeInSec(At(10, 20, 0)), -600.0);
}

TEST_F(BaseDataTest, NewDurationKeepsTheProgress) {
  // Half is done at 10:05, so a new total of 300 s leaves 150 s on either side of that moment.
  task.OnSpeedChanged(At(10, 5, 0), 300000);
  EXPECT_EQ(task.nextUpdateDate, At(10, 7, 30));
  EXPECT_EQ(task.startTime, At(10, 2, 30));
  EXPECT_FLOAT_EQ(task.GetCurrentProgress(At(10, 5, 0)), 0.5f);
}

TEST_F(BaseDataTest, BuffShrinksRemainingAndTotalAlike) {
  // A buff of 100 halves the 300 s left; moving the start as well keeps progress at one half.
  task.ApplyBuffSpeed(At(10, 5, 0), 100);
  EXPECT_EQ(task.nextUpdateDate, At(10, 7, 30));
  EXPECT_EQ(task.startTime, At(10, 2, 30));
}

TEST_F(BaseDataTest, ZeroLengthTaskIsDone) {
  task.nextUpdateDate = task.startTime;
  EXPECT_FLOAT_EQ(task.GetCurrentProgress(At(9, 0, 0)), 1.0f);
}

TEST_F(BaseDataTest, SavedFormLeavesOutTheCallback) {
  task.updateAction = [] {};
  task.removed = true;
  EXPECT_EQ(records::ToJson(task),
            R"({"nextUpdateDate":"05/01/2024 10:10:00.000 AM","startTime":"05/01/2024 10:00:00.000 AM",)"
            R"("ignoreOffline":false,"removed":true})");
}

}  // namespace
}  // namespace game
