// Base of a timed record: a task that runs from `startTime` to `nextUpdateDate`, with its
// progress and operations that change its speed while keeping the fraction already done.
// Durations are in milliseconds unless the name says seconds.
#pragma once

#include <functional>

#include "platform/records/DateTime.h"

namespace game {

class BaseData {
 public:
  records::DateTime nextUpdateDate;  // when the task finishes
  records::DateTime startTime;
  std::function<void()> updateAction;  // for the owner to run on completion; never written
  bool ignoreOffline = false;
  bool removed = false;

  virtual ~BaseData() = default;

  float GetTotalTime() const;
  // Not clamped: negative before the start, above 1 after the finish; 1 when the total is 0.
  float GetCurrentProgress(records::DateTime crTime) const;
  double GetRemainingTimeInSec(records::DateTime crTime) const;

  // A new total duration; the progress at crTime stays.
  virtual void OnSpeedChanged(records::DateTime crTime, float newTotalDuration);
  // Speeds up by `percent` (100: double speed): the remaining and the total time shrink alike.
  virtual void ApplyBuffSpeed(records::DateTime crTime, float percent);
  virtual void OnNewDay() {}
  virtual void OnNewNight() {}

  template <class V>
  void describe(V& v) {
    v("nextUpdateDate", nextUpdateDate);
    v("startTime", startTime);
    v("updateAction", updateAction);
    v("ignoreOffline", ignoreOffline);
    v("removed", removed);
  }
};

}  // namespace game
