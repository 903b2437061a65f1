// When the house service lets an interstitial cover the game. A new player sees none: not in the
// levels before `fromLevel` and never while the tutorial guides. After that at most one per
// `minSecondsBetween` seconds of play, counted from the end of the last full-screen advert —
// an interstitial, or a rewarded video, so none comes right after a video watched to skip a
// level — or from the start of play. Times are seconds of the service's play clock.
#pragma once

#include "platform/ads/AdService.h"

namespace ads {

class AdPacing {
 public:
  AdPacing(int fromLevel, double minSecondsBetween, double start)
      : fromLevel_(fromLevel), minSecondsBetween_(minSecondsBetween), lastCovered_(start) {}

  bool AllowsInterstitial(const PlayFacts& facts, double now) const;
  // A full-screen advert covers the game at `now`: it opens, or it closes.
  void Covered(double now);

 private:
  int fromLevel_;
  double minSecondsBetween_;
  double lastCovered_;
};

}  // namespace ads
