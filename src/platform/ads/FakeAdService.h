// A service for tests: it loads and shows nothing by itself. A test drives each advert event by
// event (Loaded(), Rewarded(), Closed(), ...), from whatever thread it likes, and reads what
// the game asked of it. Records of created adverts outlive the advert objects.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"

namespace ads {

struct FakeAd {
  AdEvents events;
  std::string adUnitId;
  AdPosition position = AdPosition::Top;
  std::atomic<int> loads{0};
  std::atomic<int> shows{0};  // Show() calls that found a loaded advert
  std::atomic<int> hides{0};
  std::atomic<bool> loaded{false};
  std::atomic<bool> destroyed{false};

  AdRequest LastRequest() const {
    std::lock_guard lock(mutex);
    return lastRequest.value_or(AdRequest{});
  }

  // The network's side, raised on the calling thread.
  void Loaded() {
    loaded = true;
    events.OnAdLoaded.Raise();
  }
  void FailedToLoad(const std::string& message) { events.OnAdFailedToLoad.Raise(message); }
  void Opened() { events.OnAdOpening.Raise(); }
  void Started() { events.OnAdStarted.Raise(); }
  void Rewarded(Reward reward = {"skip", 1}) { events.OnAdRewarded.Raise(reward); }
  void Closed() { events.OnAdClosed.Raise(); }
  void LeftApplication() { events.OnAdLeavingApplication.Raise(); }

  mutable std::mutex mutex;
  std::optional<AdRequest> lastRequest;
};

class FakeAdService final : public AdService {
 public:
  FakeAdService();

  void Initialize(const std::string& appId) override;
  void Initialize(const std::string& appId, std::function<void()> done) override;
  void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
  void SetPlayFacts(const PlayFacts& facts) override { playFacts.push_back(facts); }
  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardBasedVideoAd& RewardBasedVideo() override { return *videoService_; }

  std::vector<std::string> initializedWith;  // app ids, one per Initialize call
  int doneCallbacks = 0;                     // Initialize calls that gave a completion callback
  bool pauseOnBackground = false;
  std::vector<PlayFacts> playFacts;                    // as the game told them, in order
  std::vector<std::shared_ptr<FakeAd>> banners;        // in creation order
  std::vector<std::shared_ptr<FakeAd>> interstitials;  // in creation order
  std::shared_ptr<FakeAd> video = std::make_shared<FakeAd>();
  std::vector<std::function<void()>> pendingDone;  // completion callbacks, for the test to run

 private:
  std::unique_ptr<RewardBasedVideoAd> videoService_;
};

}  // namespace ads
