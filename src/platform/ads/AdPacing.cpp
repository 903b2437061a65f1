/*
 * Allows an interstitial by level, tutorial and time since the last cover, a time that only moves
 * forward.
 */
#include "platform/ads/AdPacing.h"

#include <algorithm>

namespace ads {

bool AdPacing::AllowsInterstitial(const PlayFacts& facts, double now) const {
  if (facts.tutorial || facts.level < fromLevel_) return false;
  return now - lastCovered_ >= minSecondsBetween_;
}

void AdPacing::Covered(double now) {
  lastCovered_ = std::max(lastCovered_, now);
}

}  // namespace ads
