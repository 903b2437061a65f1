/*
 * Adverts handed to the game are thin wrappers over a shared FakeAd record: the game's calls write
 * counters, flags and the last request there and raise no event. A load clears the loaded flag,
 * the test's Loaded() sets it, and showing an interstitial or the video takes it again. The
 * service holds its own shared pointer to each record, so a test can read it after the wrapper is
 * gone.
 */
#include "platform/ads/FakeAdService.h"

namespace ads {
namespace {

void Record(FakeAd& ad, const AdRequest& request) {
  ++ad.loads;
  ad.loaded = false;
  // The counters and flags are atomic; only the request needs the lock, as LastRequest() may copy
  // it on another thread.
  std::lock_guard lock(ad.mutex);
  ad.lastRequest = request;
}

bool TakeLoaded(FakeAd& ad) {
  // Reading and clearing are one step, so two shows at once cannot both take the advert. Loaded(),
  // Show(), Show() leaves shows at 1.
  if (!ad.loaded.exchange(false)) return false;
  ++ad.shows;
  return true;
}

class FakeBanner final : public BannerView {
 public:
  explicit FakeBanner(std::shared_ptr<FakeAd> ad) : ad_(std::move(ad)) {}
  ~FakeBanner() override { Destroy(); }
  AdEvents& Events() override { return ad_->events; }
  void LoadAd(const AdRequest& request) override { Record(*ad_, request); }
  // A banner counts every call here, loaded or not.
  void Show() override { ++ad_->shows; }
  void Hide() override { ++ad_->hides; }
  void Destroy() override { ad_->destroyed = true; }

 private:
  std::shared_ptr<FakeAd> ad_;
};

class FakeInterstitial final : public InterstitialAd {
 public:
  explicit FakeInterstitial(std::shared_ptr<FakeAd> ad) : ad_(std::move(ad)) {}
  ~FakeInterstitial() override { Destroy(); }
  AdEvents& Events() override { return ad_->events; }
  void LoadAd(const AdRequest& request) override { Record(*ad_, request); }
  bool IsLoaded() const override { return ad_->loaded && !ad_->destroyed; }
  void Show() override { TakeLoaded(*ad_); }
  void Destroy() override { ad_->destroyed = true; }

 private:
  std::shared_ptr<FakeAd> ad_;
};

class FakeVideo final : public RewardBasedVideoAd {
 public:
  explicit FakeVideo(std::shared_ptr<FakeAd> ad) : ad_(std::move(ad)) {}
  AdEvents& Events() override { return ad_->events; }
  void LoadAd(const AdRequest& request, const std::string& adUnitId) override {
    Record(*ad_, request);
    // Record has released this mutex by now; it is not recursive, so the two locks must not nest.
    std::lock_guard lock(ad_->mutex);
    ad_->adUnitId = adUnitId;
  }
  bool IsLoaded() const override { return ad_->loaded; }
  void Show() override { TakeLoaded(*ad_); }

 private:
  std::shared_ptr<FakeAd> ad_;
};

}  // namespace

// `video` is declared before `videoService_`, so the record exists when the wrapper copies its
// pointer.
FakeAdService::FakeAdService() : videoService_(std::make_unique<FakeVideo>(video)) {}

void FakeAdService::Initialize(const std::string& appId) {
  initializedWith.push_back(appId);
}

void FakeAdService::Initialize(const std::string& appId, std::function<void()> done) {
  initializedWith.push_back(appId);
  ++doneCallbacks;
  // Held for the test to run. An empty callback adds to doneCallbacks but not to this list.
  if (done) pendingDone.push_back(std::move(done));
}

std::unique_ptr<BannerView> FakeAdService::CreateBanner(const std::string& adUnitId, AdSize,
                                                        AdPosition position) {
  auto ad = std::make_shared<FakeAd>();
  ad->adUnitId = adUnitId;
  ad->position = position;
  banners.push_back(ad);
  return std::make_unique<FakeBanner>(ad);
}

std::unique_ptr<InterstitialAd> FakeAdService::CreateInterstitial(const std::string& adUnitId) {
  auto ad = std::make_shared<FakeAd>();
  ad->adUnitId = adUnitId;
  interstitials.push_back(ad);
  return std::make_unique<FakeInterstitial>(ad);
}

}  // namespace ads
