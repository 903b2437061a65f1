/*
 * Tries the day's consecutive seeds until one gives a level, and returns its text or the reason
 * there is none.
 */
#include "tools/generate/DailyLevel.h"

#include <fmt/core.h>

#include "tools/generate/Generate.h"

namespace tools::generate {

DailyText MakeDailyLevel(const game::DailyRequest& request) {
  DailyText out;
  for (int attempt = 0; attempt < DAILY_SEEDS; ++attempt) {
    GenerateOptions o;
    o.seed = static_cast<std::uint64_t>(request.seed) + static_cast<std::uint64_t>(attempt);
    o.rings = request.rings;
    o.difficulty = request.difficulty;
    o.jobs = 1;
    GeneratedLevel level = GenerateLevel(o);
    if (!level.error.empty()) {
      out.error = level.error;
      return out;
    }
    if (level.found) {
      out.text = GeneratedFileText(level.level);
      return out;
    }
    // Each seed that fails overwrites this, so the last message names the whole range: seed 7 ends
    // with "seeds 7 to 9".
    out.error = fmt::format("no winnable level from seeds {} to {}: {}", request.seed, o.seed, level.failure);
  }
  return out;
}

}  // namespace tools::generate
