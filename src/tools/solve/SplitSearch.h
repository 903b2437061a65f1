// The searches of several levels on one worker pool at once. A level's search goes in rounds,
// each decided by the results of the one before; played level by level, the workers idle at
// the end of every round while its last battles run. Here every level's round is handed out
// battle by battle, the levels taking turns, and a worker with nothing left to play runs ahead
// on the round a level will most likely ask for next. A battle's result depends only on the
// level, the army and the budget, so a result played ahead is kept by army and used when the
// round that asks for it comes: every decision is taken on the results of the one-worker run,
// in the same order, and the answer does not depend on the number of workers.
#pragma once

#include <vector>

#include "tools/solve/Solve.h"

namespace tools {

// Searches `levels` (1 is the first) together until `deadline` (seconds of the steady clock),
// each to its own battle cap; the reports in the order of `levels`. With `options.all` and
// `options.tries`, each level also plays its random armies, in the first third of the time.
std::vector<SolveReport> SolveLevels(BattlePool& pool, const SolveOptions& options,
                                     const std::vector<int>& levels, double deadline, Progress& progress);

}  // namespace tools
