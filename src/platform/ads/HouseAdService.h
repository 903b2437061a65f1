// The offline advertising service the game ships with: no network, our own adverts. An
// interstitial covers the screen with a house advert (another level, another unit) and offers
// its close button after a while; a rewarded video is a panel with a countdown and a progress
// bar that grants the reward when it runs out and may be closed early without it; the banner
// is a strip at the top. A load takes the configured time and fails at the configured rate.
// Every event is reported from the service's own thread. A loaded interstitial counts as ready
// only while the pacing (AdPacing, from the settings and the facts the game tells) allows one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/ads/AdsConfig.h"

namespace ads {

class HouseAdService final : public AdService {
 public:
  // Seconds of play; by default the host's unscaled time, which runs only while the game does.
  using PlayClock = std::function<double()>;

  explicit HouseAdService(HouseAdSettings settings, PlayClock playClock = {});
  ~HouseAdService() override;  // stops the event thread before anything else goes

  void Initialize(const std::string& appId) override;
  void Initialize(const std::string& appId, std::function<void()> done) override;
  void SetiOSAppPauseOnBackground(bool pause) override;
  void SetPlayFacts(const PlayFacts& facts) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardBasedVideoAd& RewardBasedVideo() override;

  // Kept for a platform where adverts send the game to the background; a desktop window is not.
  bool PausesOnBackground() const;
  std::string AppId() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
  std::unique_ptr<RewardBasedVideoAd> video_;
};

}  // namespace ads
