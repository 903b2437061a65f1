// Daily reward state, carried in the progress record; no operation reads it.
#pragma once

#include "platform/records/DateTime.h"

namespace game {

struct DailyRewardData {
  records::DateTime nextDate;  // the start of tomorrow on construction
  int day = 0;

  DailyRewardData();

  template <class V>
  void describe(V& v) {
    v("nextDate", nextDate);
    v("day", day);
  }
};

}  // namespace game
