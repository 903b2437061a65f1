/*
 * Starts an advert service, keeps its adverts requested and turns its events into game actions.
 * OnCreated builds the service and requests one advert of each kind; every handler is attached
 * through OnMain, so an event becomes an entry in the mailbox that OnTick empties. Closing an
 * interstitial or a video requests the next one. A video's reward passes through three calls: the
 * request stores a callback, the reward event sets a flag, and the close event runs the callback
 * if that flag is set.
 */
#include "game/hud/AdmobManager.h"

#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/config/GameData.h"
#include "game/levels/LevelManager.h"
#include "platform/ads/HouseAdService.h"
#include "platform/host/Log.h"
#include "platform/host/SceneObject.h"

namespace game {

host::Ref<AdmobManager> AdmobManager::Instance;
// The one place the build option is read.
bool AdmobManager::adverts = SKIRMISH_ADS;
std::function<std::shared_ptr<ads::AdService>(const ads::AdsConfig&)> AdmobManager::makeService;

// ---- handing events over to the main thread ----------------------------------------------------

void AdmobManager::Mailbox::Post(std::function<void(AdmobManager&)> f) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(f));
}

// The whole queue is swapped out under the lock, and the lock is released before OnTick runs the
// handlers. A handler that leads to another Post therefore does not wait on a mutex its own thread
// holds.
std::vector<std::function<void(AdmobManager&)>> AdmobManager::Mailbox::Take() {
  std::lock_guard lock(mutex_);
  return std::exchange(queue_, {});
}

template <class... Args>
std::function<void(Args...)> AdmobManager::OnMain(void (AdmobManager::*handler)(Args...)) {
  // The service shares ownership with whoever else holds it and may outlive this wrapper, so its
  // handlers hold the mailbox weakly: once the wrapper is gone, a late event finds no box and is
  // dropped. The arguments are copied into the posted call because it runs after the event itself
  // has returned.
  std::weak_ptr<Mailbox> mailbox = mailbox_;
  return [mailbox, handler](Args... args) {
    if (auto box = mailbox.lock()) box->Post([handler, args...](AdmobManager& m) { (m.*handler)(args...); });
  };
}

void AdmobManager::OnTick() {
  // Handlers may post more (a close requests the next video); those wait for the next frame.
  for (auto& run : mailbox_->Take()) run(*this);
}

// ---- life ----------------------------------------------------------------------------------------

void AdmobManager::OnCreated() {
  Object().KeepAcrossScenes();
  Instance = host::Ref<AdmobManager>(this);
  // Leaving here keeps `service_` and all three adverts null, which is why the calls open to the
  // game test `adverts` or the pointers before using them.
  if (!adverts) return host::Log::Info("adverts: none in this build");
  config_ = ads::AdsConfig::Load();
  service_ = makeService ? makeService(config_) : std::make_shared<ads::HouseAdService>(config_.SaneHouse());

  host::Log::Info("init admob");
  service_->SetiOSAppPauseOnBackground(true);
  service_->Initialize(config_.appId);
  service_->Initialize(config_.appId, [] {});
  RequestBanner();
  RequestInterstitial();
  RequestRewardBasedVideo();
}

void AdmobManager::OnDestroyed() {
  // A wrapper created later has already put itself in Instance, so only the current holder clears
  // it.
  if (Instance.Get() == this) Instance.Reset();
  // The adverts go before the service that made them.
  bannerView.reset();
  interstitial.reset();
  // This is a plain pointer to an object the service hands out by reference, so it is nulled and
  // not deleted, while the banner and interstitial are owned here.
  rewardBasedVideo = nullptr;
  service_.reset();
}

// ---- requests ------------------------------------------------------------------------------------

ads::AdRequest AdmobManager::CreateAdRequest() const {
  ads::AdRequest r;
  r.testDevices = {"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"};
  r.keywords = {"game"};
  r.gender = ads::Gender::Male;
  r.birthday = ads::BirthDate{1985, 1, 1};
  r.childDirected = false;
  r.extras["color_bg"] = "9B30FF";
  return r;
}

void AdmobManager::RequestBanner() {
  if (bannerView) bannerView->Destroy();
  bannerView = service_->CreateBanner(config_.bannerId, ads::AdSize::SmartBanner, ads::AdPosition::Top);
  ads::AdEvents& e = bannerView->Events();
  // The handlers go on before LoadAd, so a load that finishes or fails at once is still heard.
  // Each request makes a new banner object, so they must be attached anew each time.
  e.OnAdLoaded.Add(OnMain(&AdmobManager::HandleAdLoaded));
  e.OnAdFailedToLoad.Add(OnMain(&AdmobManager::HandleAdFailedToLoad));
  e.OnAdOpening.Add(OnMain(&AdmobManager::HandleAdOpened));
  e.OnAdClosed.Add(OnMain(&AdmobManager::HandleAdClosed));
  e.OnAdLeavingApplication.Add(OnMain(&AdmobManager::HandleAdLeftApplication));
  bannerView->LoadAd(CreateAdRequest());
}

void AdmobManager::RequestInterstitial() {
  // The previous interstitial is told to Destroy before the assignment below deletes it. On the
  // first request there is none.
  if (interstitial) interstitial->Destroy();
  interstitial = service_->CreateInterstitial(config_.interstitialId);
  ads::AdEvents& e = interstitial->Events();
  e.OnAdLoaded.Add(OnMain(&AdmobManager::HandleInterstitialLoaded));
  e.OnAdFailedToLoad.Add(OnMain(&AdmobManager::HandleInterstitialFailedToLoad));
  e.OnAdOpening.Add(OnMain(&AdmobManager::HandleInterstitialOpened));
  e.OnAdClosed.Add(OnMain(&AdmobManager::HandleInterstitialClosed));
  e.OnAdLeavingApplication.Add(OnMain(&AdmobManager::HandleInterstitialLeftApplication));
  interstitial->LoadAd(CreateAdRequest());
}

void AdmobManager::RequestRewardBasedVideo() {
  rewardBasedVideo = &service_->RewardBasedVideo();
  // The service is the same object on every request: its handlers go on once.
  if (!videoHandlersAttached_) {
    videoHandlersAttached_ = true;
    ads::AdEvents& e = rewardBasedVideo->Events();
    e.OnAdLoaded.Add(OnMain(&AdmobManager::HandleRewardBasedVideoLoaded));
    e.OnAdRewarded.Add(OnMain(&AdmobManager::HandleRewardBasedVideoRewarded));
    e.OnAdClosed.Add(OnMain(&AdmobManager::HandleRewardBasedVideoClosed));
  }
  rewardBasedVideo->LoadAd(CreateAdRequest(), config_.rewardedId);
}

// ---- what the game calls -------------------------------------------------------------------------

ads::PlayFacts AdmobManager::CurrentPlayFacts() {
  ads::PlayFacts facts;
  // The level manager wins over the battle when both exist. Both count levels from 0 and the facts
  // count from 1, so a stored 4 is reported as 5. With neither, the level keeps its default.
  if (const LevelManager* levels = LevelManager::instance.Get())
    facts.level = levels->level + 1;
  else if (const GameManager* battle = GameManager::instance.Get())
    facts.level = battle->Level() + 1;  // the tools' battles have no level manager
  const GameData* data = GameData::Instance.get();
  const auto& script = ConfigsManager::tutorial;
  // The tutorial runs while the saved step lies below the number of steps: with 6 steps, 5 still
  // counts as running and 6 does not. Without game data or a script the answer is false.
  facts.tutorial = data && script && data->tutorial < static_cast<int>(script->steps.size());
  return facts;
}

void AdmobManager::ProcessShowInterstitial() {
  if (!adverts) return;
  // Whether one may show is the service's call; it needs to know where the player is.
  if (service_) service_->SetPlayFacts(CurrentPlayFacts());
  // An interstitial that is not loaded is simply skipped; unlike a video, the request is not
  // remembered for later.
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
  } else {
    host::Log::Info("Interstitial is not ready yet");
  }
}

void AdmobManager::ProcessShowRewardBasedVideo(std::function<void()> callback) {
  // Nothing to watch in a build without adverts: the reward is free.
  if (!adverts) return callback();
  // A new request replaces the stored callback, and the flag is lowered so that a reward earned
  // earlier cannot pay for this one. Both are set before Show, ahead of any event the video
  // raises.
  WatchVideoCompletedAction = std::move(callback);
  IsWatchVideoCompleted = false;
  if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
    IsNeedShowVideo = false;
    rewardBasedVideo->Show();
  } else {
    // No load is started here; the flag makes HandleRewardBasedVideoLoaded show the next video
    // that arrives.
    IsNeedShowVideo = true;
  }
}

bool AdmobManager::IsVideoReady() const {
  return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

// ---- banner --------------------------------------------------------------------------------------

void AdmobManager::HandleAdLoaded() {
  host::Log::Info("HandleAdLoaded event received");
  if (bannerView) bannerView->Show();
}

void AdmobManager::HandleAdFailedToLoad(std::string message) {
  host::Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdmobManager::HandleAdOpened() {
  host::Log::Info("HandleAdOpened event received");
}

void AdmobManager::HandleAdClosed() {
  host::Log::Info("HandleAdClosed event received");
}

void AdmobManager::HandleAdLeftApplication() {
  host::Log::Info("HandleAdLeftApplication event received");
}

// ---- interstitial --------------------------------------------------------------------------------

void AdmobManager::HandleInterstitialLoaded() {
  host::Log::Info("HandleInterstitialLoaded event received");
}

void AdmobManager::HandleInterstitialFailedToLoad(std::string message) {
  host::Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
}

void AdmobManager::HandleInterstitialOpened() {
  host::Log::Info("HandleInterstitialOpened event received");
}

void AdmobManager::HandleInterstitialClosed() {
  // This runs from the tick and not inside the advert's own event call, so the closed interstitial
  // can be destroyed and replaced here.
  RequestInterstitial();
}

void AdmobManager::HandleInterstitialLeftApplication() {
  host::Log::Info("HandleInterstitialLeftApplication event received");
}

// ---- rewarded video ------------------------------------------------------------------------------

void AdmobManager::HandleRewardBasedVideoLoaded() {
  // With nobody waiting, the video just stays loaded for a later request. The flag is lowered
  // before Show so that one request shows one video.
  if (!IsNeedShowVideo) return;
  IsNeedShowVideo = false;
  rewardBasedVideo->Show();
}

void AdmobManager::HandleRewardBasedVideoRewarded(ads::Reward) {
  // The reward is only noted here; the callback waits for the close event, when the video no
  // longer covers the game.
  IsWatchVideoCompleted = true;
}

void AdmobManager::HandleRewardBasedVideoClosed() {
  // A video closed before its reward was earned runs no callback.
  if (IsWatchVideoCompleted && WatchVideoCompletedAction) {
    // Taken out first: the callback may ask for another video, which stores a new one.
    auto action = std::move(WatchVideoCompletedAction);
    WatchVideoCompletedAction = nullptr;
    IsWatchVideoCompleted = false;
    action();
  }
  // The next load starts whether or not the reward was earned. It comes after the callback, so if
  // that asked for another video while none was loaded, this load answers it.
  RequestRewardBasedVideo();
}

}  // namespace game
