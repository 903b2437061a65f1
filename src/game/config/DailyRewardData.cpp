/*
 * Starts nextDate at tomorrow's midnight by GameData's replaceable clock.
 */
#include "game/config/DailyRewardData.h"

#include "game/config/GameData.h"

namespace game {

DailyRewardData::DailyRewardData() : nextDate(GameData::Now().Date().AddDays(1)) {}

}  // namespace game
