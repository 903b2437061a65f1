// The daily challenge's level, made by the generator for the game (game/levels/DailyChallenge.h).
// The desktop's game runs it in a skirmish process of its own (`skirmish daily-job`), since the
// generator plays battles on a host runtime and the game's is in use; the page's in its worker.
#pragma once

#include <memory>
#include <string>

#include "game/levels/DailyChallenge.h"

namespace tools::generate {

// Maps the generator tries for one seed before the next seed of the day is tried.
constexpr int DAILY_SEEDS = 3;

struct DailyText {
  std::string text;   // the level file as `generate --out` writes it
  std::string error;  // why there is none
};

// The level of `request`: generated from its seed on one core, or from the seeds after it when
// a seed gives no winnable level; the same text on every machine for the same request.
DailyText MakeDailyLevel(const game::DailyRequest& request);

// A job making the level of `request` by `program` (empty: this executable), `daily-job` run as a
// process of its own; on the page, by its worker.
std::unique_ptr<game::DailyLevelJob> StartDailyJob(const game::DailyRequest& request,
                                                   std::string program = "");

// `skirmish daily-job --day YYYY-MM-DD`: writes the day's level to stdout. Exit status 0, 1 when
// none was found, 2 for a bad day.
int RunDailyJob(const std::string& day);

}  // namespace tools::generate
