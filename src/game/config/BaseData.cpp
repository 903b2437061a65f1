/*
 * Works out a timed task's progress from its two dates and the time passed in; nothing here reads
 * a clock. The two speed operations move both dates together, so the share already done stays the
 * same.
 */
#include "game/config/BaseData.h"

namespace game {

using records::Milliseconds;

float BaseData::GetTotalTime() const {
  return static_cast<float>(Milliseconds(nextUpdateDate - startTime));
}

float BaseData::GetCurrentProgress(records::DateTime crTime) const {
  double total = Milliseconds(nextUpdateDate - startTime);
  if (total == 0) return 1;
  return static_cast<float>(Milliseconds(crTime - startTime) / total);
}

double BaseData::GetRemainingTimeInSec(records::DateTime crTime) const {
  return (Milliseconds(nextUpdateDate - startTime) - Milliseconds(crTime - startTime)) / 1000.0;
}

void BaseData::OnSpeedChanged(records::DateTime crTime, float newTotalDuration) {
  auto total = static_cast<float>(Milliseconds(nextUpdateDate - startTime));
  float p = GetCurrentProgress(crTime);
  // With 1000 ms in total, a quarter done and a new total of 500, the finish moves 375 ms earlier:
  // 375 ms remain and progress is still 0.25.
  float shift = -(1 - p) * (total - newTotalDuration);
  nextUpdateDate = nextUpdateDate.AddMilliseconds(shift);
  startTime = nextUpdateDate.AddMilliseconds(-static_cast<double>(newTotalDuration));
}

void BaseData::ApplyBuffSpeed(records::DateTime crTime, float percent) {
  // q is the percentage of time saved: 100 percent more speed gives 50, so remaining and total
  // both halve.
  float q = (1 - 100 / (percent + 100)) * 100;
  double total = Milliseconds(nextUpdateDate - startTime);
  double remaining = Milliseconds(nextUpdateDate - crTime);
  nextUpdateDate = nextUpdateDate.AddMilliseconds(remaining * q / -100);
  startTime = nextUpdateDate.AddMilliseconds(total * (100 - q) / -100);
}

}  // namespace game
