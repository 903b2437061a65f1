/*
 * Plays the part of an advertising network with the game's own panels. The service, its adverts
 * and its video share one Core, which holds the settings, the pacing and the event thread, while
 * an advert and its queued tasks share an AdState. A load becomes a delayed task that marks the
 * state loaded and raises the result; Show spends that load, opens a panel and posts the events
 * that follow. Panels are handled by the caller of Show and Destroy, whereas advert handlers run
 * on the event thread, so the shared flags sit behind mutexes.
 */
#include "platform/ads/HouseAdService.h"

#include <mutex>
#include <random>

#include "platform/ads/AdPacing.h"
#include "platform/ads/EventThread.h"
#include "platform/ads/HouseAdPanel.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/Anchor.h"
#include "platform/widgets/UIRoot.h"

namespace ads {
namespace {

constexpr const char* kFailureMessage = "No house advert to show (simulated failure)";

// What one advert shares with the tasks that report its events.
struct AdState {
  // Tasks hold the state through a shared_ptr, so the events are still there when a task outlives
  // its advert. The mutex guards the three members below it.
  AdEvents events;
  std::mutex mutex;
  bool loaded = false;
  bool destroyed = false;
  unsigned generation = 0;  // a newer load makes older results stale

  // Tests and clears the flag under one lock, so one load cannot be spent by two calls.
  bool TakeLoaded() {
    std::lock_guard lock(mutex);
    if (!loaded || destroyed) return false;
    loaded = false;  // one load, one showing
    return true;
  }
};

// The panel of `templatePath` over the whole interface; nullptr (logged) when it cannot open.
HouseAdPanel* OpenPanel(const std::string& templatePath) {
  if (!host::Runtime::Exists()) return nullptr;
  host::Runtime& rt = host::Runtime::Current();
  widgets::UIRoot* root = widgets::UIRoot::instance.Get();
  host::SceneObject* parent = root ? &root->Object() : nullptr;
  auto object = rt.Instantiate(templatePath, parent);
  if (!object) {
    host::Log::Error("house advert: no template \"" + templatePath + "\"");
    return nullptr;
  }
  if (!parent) object->KeepAcrossScenes();
  auto* panel = object->GetComponent<HouseAdPanel>();
  if (!panel) {
    host::Log::Error("house advert: \"" + templatePath + "\" has no HouseAdPanel");
    // An instance without the component is of no use, so it goes at once; the null panel returned
    // below tells the caller.
    rt.DestroyImmediate(*object);
  }
  return panel;
}

// Unscaled time keeps the pacing independent of the game's time scale. Without a runtime the clock
// reads 0.
double HostPlayTime() {
  return host::Runtime::Exists() ? host::Runtime::Current().GetTime().unscaledTime : 0.0;
}

}  // namespace

struct HouseAdService::Core {
  // Members are built in the order they are declared: pacing reads settings and calls clock, so
  // both must stay declared above it.
  Core(HouseAdSettings s, PlayClock c)
      : settings(std::move(s)),
        clock(c ? std::move(c) : PlayClock(HostPlayTime)),
        pacing(settings.interstitialFromLevel, settings.minSecondsBetween, clock()) {}

  const HouseAdSettings settings;
  const PlayClock clock;
  std::mutex mutex;
  AdPacing pacing;  // under `mutex`, as are the facts
  PlayFacts facts;
  std::mt19937 rng{std::random_device{}()};
  size_t nextAdvert = 0;
  bool pauseOnBackground = false;
  std::string appId;
  EventThread thread;  // last: stops before the rest goes

  // The draw lies in 0..1 with 1 excluded, so a rate of 0 never fails, 1 always does and 0.25
  // fails about one load in four. The lock is needed because a draw changes the generator.
  bool NextLoadFails() {
    std::lock_guard lock(mutex);
    return std::uniform_real_distribution<double>(0, 1)(rng) < settings.failureRate;
  }
  bool InterstitialAllowed() {
    std::lock_guard lock(mutex);
    return pacing.AllowsInterstitial(facts, clock());
  }
  // Called when a full-screen advert opens and when it closes.
  void Covered() {
    std::lock_guard lock(mutex);
    pacing.Covered(clock());
  }
  // Goes round the list: with three adverts the indexes run 0, 1, 2, 0. The check for an empty
  // list also keeps the remainder from dividing by zero.
  HouseAdvert NextAdvert() {
    std::lock_guard lock(mutex);
    if (settings.adverts.empty()) return {};
    return settings.adverts[nextAdvert++ % settings.adverts.size()];
  }

  // Raises `raise(events)` on the event thread, unless the advert is destroyed by then.
  template <class F>
  void Report(const std::shared_ptr<AdState>& st, F raise, double delay = 0) {
    thread.Post(delay, [st, raise] {
      {
        std::lock_guard lock(st->mutex);
        if (st->destroyed) return;
      }
      // Raised after the lock is released, since a handler may call back into the advert and the
      // mutex cannot be taken twice by one thread.
      raise(st->events);
    });
  }

  // Starts a load and makes earlier ones stale. If a second call comes before the first result is
  // due, the generation goes from 1 to 2; the first task still carries 1, finds 2 and leaves
  // without an event, so only the newer load reports. A load already finished is given up as well.
  void Load(const std::shared_ptr<AdState>& st) {
    unsigned generation;
    {
      std::lock_guard lock(st->mutex);
      st->loaded = false;
      generation = ++st->generation;
    }
    const bool fails = NextLoadFails();
    thread.Post(settings.loadSeconds, [st, generation, fails] {
      {
        std::lock_guard lock(st->mutex);
        if (st->destroyed || st->generation != generation) return;
        st->loaded = !fails;
      }
      if (fails)
        st->events.OnAdFailedToLoad.Raise(kFailureMessage);
      else
        st->events.OnAdLoaded.Raise();
    });
  }
};

namespace {

using Core = HouseAdService::Core;

// Events of a panel reach the advert through the service, if it still runs.
void ReportFrom(const std::weak_ptr<Core>& weak, const std::shared_ptr<AdState>& st,
                void (*raise)(AdEvents&)) {
  // Panel callbacks hold the Core weakly, so a panel still on screen does not keep the service's
  // state and thread alive.
  if (auto core = weak.lock()) core->Report(st, raise);
}

// The strip is opened by the first Show that succeeds and then kept, so Hide and later Shows only
// switch its object off and on. If the panel cannot open, strip_ stays empty and the next Show
// tries again.
class HouseBanner final : public BannerView {
 public:
  HouseBanner(std::shared_ptr<Core> core, AdPosition position)
      : core_(std::move(core)), position_(position) {}
  ~HouseBanner() override { Destroy(); }

  AdEvents& Events() override { return st_->events; }
  void LoadAd(const AdRequest&) override { core_->Load(st_); }
  void Show() override {
    if (Destroyed()) return;
    if (!strip_) {
      HouseAdPanel* panel = OpenPanel(core_->settings.bannerTemplate);
      if (!panel) return;
      if (auto* anchor = panel->Object().GetComponent<widgets::Anchor>())
        anchor->side = position_ == AdPosition::Top ? widgets::Side::Top : widgets::Side::Bottom;
      panel->closeAfterSeconds = 1e9;  // a banner stays
      std::weak_ptr<Core> weak = core_;
      auto st = st_;
      // A tap reports opening and then closed, in posting order. It does not call Covered, so
      // banner taps leave the interstitial pacing alone.
      panel->onClicked = [weak, st] {
        ReportFrom(weak, st, [](AdEvents& e) { e.OnAdOpening.Raise(); });
        ReportFrom(weak, st, [](AdEvents& e) { e.OnAdClosed.Raise(); });
      };
      strip_ = host::Ref<HouseAdPanel>(panel);
    }
    strip_->Object().SetActive(true);
  }
  void Hide() override {
    if (strip_) strip_->Object().SetActive(false);
  }
  // The flag is set first, so reports still queued find it and drop out. A second call, such as
  // the destructor's after an explicit Destroy, finds strip_ empty and only sets the flag again.
  void Destroy() override {
    {
      std::lock_guard lock(st_->mutex);
      st_->destroyed = true;
    }
    if (HouseAdPanel* strip = strip_.Get()) {
      strip->onClicked = nullptr;
      if (host::Runtime::Exists()) host::Runtime::Current().Destroy(strip->Object());
    }
    strip_.Reset();
  }

 private:
  bool Destroyed() {
    std::lock_guard lock(st_->mutex);
    return st_->destroyed;
  }
  std::shared_ptr<Core> core_;
  std::shared_ptr<AdState> st_ = std::make_shared<AdState>();
  AdPosition position_;
  host::Ref<HouseAdPanel> strip_;
};

class HouseInterstitial final : public InterstitialAd {
 public:
  explicit HouseInterstitial(std::shared_ptr<Core> core) : core_(std::move(core)) {}
  ~HouseInterstitial() override { Destroy(); }

  AdEvents& Events() override { return st_->events; }
  void LoadAd(const AdRequest&) override { core_->Load(st_); }
  bool IsLoaded() const override {
    {
      // This lock ends before InterstitialAllowed takes the Core's, so the two are not held
      // together.
      std::lock_guard lock(st_->mutex);
      if (!st_->loaded || st_->destroyed) return false;
    }
    return core_->InterstitialAllowed();  // kept loaded meanwhile, for when it may show
  }
  void Show() override {
    // IsLoaded must come first because TakeLoaded spends the load: a Show refused by the pacing
    // leaves the advert loaded for a later try.
    if (!IsLoaded() || !st_->TakeLoaded()) return;
    // Counted here and again at closing, so the wait runs from the later of the two. With 180
    // seconds between adverts, one that opens at 400 and closes at 410 holds the next back until
    // 590.
    core_->Covered();
    std::weak_ptr<Core> weak = core_;
    auto st = st_;
    HouseAdPanel* panel = OpenPanel(core_->settings.interstitialTemplate);
    if (!panel) {
      // The load is spent though no panel came up; the closed event still goes out, so a game
      // waiting for the advert to end can carry on.
      ReportFrom(weak, st, [](AdEvents& e) { e.OnAdClosed.Raise(); });
      return;
    }
    HouseAdvert advert = core_->NextAdvert();
    host::SceneObject& o = panel->Object();
    if (auto* picture = panel->picture.Get(o)) picture->spriteName = advert.sprite;
    if (auto* title = panel->title.Get(o)) title->key = advert.title;
    if (auto* text = panel->text.Get(o)) text->key = advert.text;
    panel->closeAfterSeconds = core_->settings.closeAfterSeconds;
    panel->onClosed = [weak, st](bool) {
      if (auto core = weak.lock()) core->Covered();
      ReportFrom(weak, st, [](AdEvents& e) { e.OnAdClosed.Raise(); });
    };
    panel->Refresh();
    panel_ = host::Ref<HouseAdPanel>(panel);
    ReportFrom(weak, st, [](AdEvents& e) { e.OnAdOpening.Raise(); });
  }
  void Destroy() override {
    {
      std::lock_guard lock(st_->mutex);
      st_->destroyed = true;
    }
    if (HouseAdPanel* panel = panel_.Get()) {
      // Cleared before Close, so taking the advert down this way neither reports OnAdClosed nor
      // counts as a new cover; the pacing then runs from the opening.
      panel->onClosed = nullptr;
      panel->Close(false);
    }
    panel_.Reset();
  }

 private:
  std::shared_ptr<Core> core_;
  std::shared_ptr<AdState> st_ = std::make_shared<AdState>();
  host::Ref<HouseAdPanel> panel_;
};

// The pacing does not hold videos back, as IsLoaded looks at the load alone, but showing one
// delays the next interstitial through Covered.
class HouseRewardedVideo final : public RewardBasedVideoAd {
 public:
  explicit HouseRewardedVideo(std::shared_ptr<Core> core) : core_(std::move(core)) {}

  AdEvents& Events() override { return st_->events; }
  void LoadAd(const AdRequest&, const std::string&) override { core_->Load(st_); }
  bool IsLoaded() const override {
    std::lock_guard lock(st_->mutex);
    return st_->loaded;
  }
  void Show() override {
    if (!st_->TakeLoaded()) return;
    core_->Covered();
    std::weak_ptr<Core> weak = core_;
    auto st = st_;
    HouseAdPanel* panel = OpenPanel(core_->settings.rewardedTemplate);
    if (!panel) {
      ReportFrom(weak, st, [](AdEvents& e) { e.OnAdClosed.Raise(); });
      return;
    }
    panel->closeAfterSeconds = 0;  // a video may be closed early, without the reward
    panel->runSeconds = core_->settings.videoSeconds;
    Reward reward{core_->settings.rewardType, core_->settings.rewardAmount};
    panel->onClosed = [weak, st, reward](bool completed) {
      auto core = weak.lock();
      if (!core) return;
      core->Covered();
      // The reward is posted before the closed event, so a handler of the closing can already know
      // whether it was earned. Closing early posts only the latter.
      if (completed) core->Report(st, [reward](AdEvents& e) { e.OnAdRewarded.Raise(reward); });
      core->Report(st, [](AdEvents& e) { e.OnAdClosed.Raise(); });
    };
    panel->Refresh();
    ReportFrom(weak, st, [](AdEvents& e) { e.OnAdOpening.Raise(); });
    ReportFrom(weak, st, [](AdEvents& e) { e.OnAdStarted.Raise(); });
  }

 private:
  std::shared_ptr<Core> core_;
  std::shared_ptr<AdState> st_ = std::make_shared<AdState>();
};

}  // namespace

// The video is built from core_, so the class has to declare core_ before video_.
HouseAdService::HouseAdService(HouseAdSettings settings, PlayClock playClock)
    : core_(std::make_shared<Core>(std::move(settings), std::move(playClock))),
      video_(std::make_unique<HouseRewardedVideo>(core_)) {}

HouseAdService::~HouseAdService() {
  // Adverts the game still holds share the Core and would keep its thread running, so it is
  // stopped here; what they post afterwards is ignored. Stop joins the worker, so the service must
  // not be destroyed from an advert's event handler.
  core_->thread.Stop();
}

void HouseAdService::Initialize(const std::string& appId) {
  std::lock_guard lock(core_->mutex);
  core_->appId = appId;
}

void HouseAdService::Initialize(const std::string& appId, std::function<void()> done) {
  // Stored before the callback is posted, so AppId already answers with it when done runs. An
  // empty callback is not posted, since calling it would throw.
  Initialize(appId);
  if (done) core_->thread.Post(0, std::move(done));
}

void HouseAdService::SetiOSAppPauseOnBackground(bool pause) {
  std::lock_guard lock(core_->mutex);
  core_->pauseOnBackground = pause;
}

void HouseAdService::SetPlayFacts(const PlayFacts& facts) {
  std::lock_guard lock(core_->mutex);
  // Used from the next pacing check on. Until the game first calls this the level is 0, below the
  // default starting level of 5, so no interstitial is allowed.
  core_->facts = facts;
}

bool HouseAdService::PausesOnBackground() const {
  std::lock_guard lock(core_->mutex);
  return core_->pauseOnBackground;
}

std::string HouseAdService::AppId() const {
  std::lock_guard lock(core_->mutex);
  return core_->appId;
}

std::unique_ptr<BannerView> HouseAdService::CreateBanner(const std::string&, AdSize, AdPosition position) {
  return std::make_unique<HouseBanner>(core_, position);
}

std::unique_ptr<InterstitialAd> HouseAdService::CreateInterstitial(const std::string&) {
  // Each interstitial has a load state of its own, but the pacing in the shared Core spans them
  // all.
  return std::make_unique<HouseInterstitial>(core_);
}

RewardBasedVideoAd& HouseAdService::RewardBasedVideo() {
  return *video_;
}

}  // namespace ads
