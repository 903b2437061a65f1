// The advertising service as the game sees it: a banner, interstitials and the one rewarded-video
// service of the run. Services report their events from a thread of their own, as real
// networks' SDKs do, so handlers must hand them over to the game's main thread before touching
// game state. Loading, showing and destroying are called from the main thread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads/AdRequest.h"

namespace ads {

// A list of handlers that any thread may raise. Handlers run on the raising thread, in the
// order they were added; adding twice runs twice.
template <class... Args>
class AdSignal {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(handler));
  }
  void Raise(const Args&... args) const {
    std::vector<Handler> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (auto& h : copy) h(args...);
  }
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};

struct Reward {
  std::string type;
  double amount = 0;
};

// What adverts report. The events live as long as anything may still raise them, so a handler
// outlives the advert object that it was added to.
struct AdEvents {
  AdSignal<> OnAdLoaded;
  AdSignal<std::string> OnAdFailedToLoad;  // the network's message
  AdSignal<> OnAdOpening;                  // it now covers the game
  AdSignal<> OnAdClosed;
  AdSignal<> OnAdLeavingApplication;
  AdSignal<> OnAdStarted;         // rewarded videos: playback began
  AdSignal<Reward> OnAdRewarded;  // rewarded videos: the viewer earned the reward
};

// Where the player is, as the game tells the service: a network's SDK takes such facts to pace
// its full-screen adverts, and so does the house service.
struct PlayFacts {
  int level = 0;          // the level being played, 1 for the first; 0: not told
  bool tutorial = false;  // the tutorial still guides the player
  bool operator==(const PlayFacts&) const = default;
};

enum class AdSize { SmartBanner };  // the full width of the screen
enum class AdPosition { Top, Bottom };

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual AdEvents& Events() = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Takes the banner off the screen for good; later events of it are not reported.
  virtual void Destroy() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual AdEvents& Events() = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Covers the screen with the loaded advert; does nothing when none is loaded.
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  virtual AdEvents& Events() = 0;
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void Initialize(const std::string& appId) = 0;
  // `done` runs once the service is ready, on the service's thread.
  virtual void Initialize(const std::string& appId, std::function<void()> done) = 0;
  // Whether the game pauses while an advert covers it (an iOS setting).
  virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
  // What the next interstitial may be shown over; the game tells it before it asks for one.
  virtual void SetPlayFacts(const PlayFacts& facts) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  // The one rewarded-video service; the same object for the whole run.
  virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
};

}  // namespace ads
