// The game's advertising wrapper: keeps one banner, one interstitial and one rewarded video
// loaded and offers the two operations the end-of-battle popup calls. The service reports its
// events from its own thread; every handler here is handed over to the main thread first (the
// wrapper's tick runs them), so the flags and the stored callback are only touched there.
// Lives in the boot scene and survives every scene change.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/ads/AdsConfig.h"
#include "platform/host/Behaviour.h"

namespace game {

class AdmobManager : public host::Behaviour {
 public:
  static host::Ref<AdmobManager> Instance;
  std::unique_ptr<ads::BannerView> bannerView;
  std::unique_ptr<ads::InterstitialAd> interstitial;
  ads::RewardBasedVideoAd* rewardBasedVideo = nullptr;
  bool IsNeedShowVideo = false;        // a video was asked for while none was loaded
  bool IsWatchVideoCompleted = false;  // the viewer earned the current video's reward
  std::function<void()> WatchVideoCompletedAction;

  // Whether this build shows adverts (the SKIRMISH_ADS build option). Without them no service
  // starts: no banner, no full-screen advert, no video, and a rewarded skip is granted at once.
  static bool adverts;

  // Makes the service the next wrapper uses; none gives the house-advert service configured in
  // Configs/ads.json. Tests put their fake here.
  static std::function<std::shared_ptr<ads::AdService>(const ads::AdsConfig&)> makeService;

  void ProcessShowInterstitial();
  // Shows a rewarded video now, or as soon as one loads, and runs `callback` once it has closed
  // after the reward was earned.
  void ProcessShowRewardBasedVideo(std::function<void()> callback);
  bool IsVideoReady() const;
  ads::BannerView* GetBannerView() { return bannerView.get(); }
  ads::AdService* Service() { return service_.get(); }
  // The level being played (1 for the first) and whether the tutorial still runs.
  static ads::PlayFacts CurrentPlayFacts();

 protected:
  void OnCreated() override;
  void OnTick() override;
  void OnDestroyed() override;

 private:
  // Handed over from the service's thread, run by the tick.
  class Mailbox {
   public:
    void Post(std::function<void(AdmobManager&)> f);
    std::vector<std::function<void(AdmobManager&)>> Take();

   private:
    std::mutex mutex_;
    std::vector<std::function<void(AdmobManager&)>> queue_;
  };
  // A service handler that posts `handler` (with the event's arguments) to the main thread.
  template <class... Args>
  std::function<void(Args...)> OnMain(void (AdmobManager::*handler)(Args...));

  ads::AdRequest CreateAdRequest() const;
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardBasedVideo();

  void HandleAdLoaded();
  void HandleAdFailedToLoad(std::string message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(std::string message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoRewarded(ads::Reward reward);
  void HandleRewardBasedVideoClosed();

  ads::AdsConfig config_;
  std::shared_ptr<ads::AdService> service_;
  std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
  bool videoHandlersAttached_ = false;
};

}  // namespace game
