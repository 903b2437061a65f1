// The offline house-advert service: loads that take their time and fail at their rate, panels
// that open on Show, count down on unscaled time and close, and every event raised from the
// service's own thread.
#include <gtest/gtest.h>

#include <chrono>
#include <list>
#include <mutex>
#include <thread>

#include "platform/ads/EventThread.h"
#include "platform/ads/HouseAdPanel.h"
#include "platform/ads/HouseAdService.h"
#include "support/HostFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// Events as they arrive, with the thread they came from.
class Recorder {
 public:
  // The handlers capture this, so the recorder has to outlive whatever can still raise an event on
  // it.
  void Watch(ads::AdEvents& e) {
    e.OnAdLoaded.Add([this] { Add("loaded"); });
    e.OnAdFailedToLoad.Add([this](const std::string& m) { Add("failed: " + m); });
    e.OnAdOpening.Add([this] { Add("opened"); });
    e.OnAdStarted.Add([this] { Add("started"); });
    e.OnAdRewarded.Add([this](const ads::Reward& r) { Add("rewarded " + r.type); });
    e.OnAdClosed.Add([this] { Add("closed"); });
  }
  std::vector<std::string> Names() const {
    // Events are added from another thread, so the names are copied out under the lock and the
    // caller compares a snapshot.
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& [name, thread] : events_) out.push_back(name);
    return out;
  }
  // True when no event came from the given thread, which also holds for an empty list; the tests
  // therefore wait for their events before asking.
  bool AllFrom(std::thread::id notThis) const {
    std::lock_guard lock(mutex_);
    for (auto& [name, thread] : events_)
      if (thread == notThis) return false;
    return true;
  }
  // Waits (real time) until `count` events have come.
  bool WaitFor(size_t count, double seconds = 5) const {
    // The cast is needed because a duration in double seconds does not convert implicitly to the
    // clock's own ticks.
    auto until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < until) {
      {
        // The inner block gives the lock back before the sleep; holding it would keep Add from
        // recording the event waited for. The count is a minimum, so later checks on Names catch
        // extra events.
        std::lock_guard lock(mutex_);
        if (events_.size() >= count) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

 private:
  // Runs inside the event handler, so get_id names the thread that raised the event.
  void Add(std::string name) {
    std::lock_guard lock(mutex_);
    events_.emplace_back(std::move(name), std::this_thread::get_id());
  }
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::thread::id>> events_;
};

class HouseAdServiceTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // A panel with a close button, as the shipped templates have.
    rt->GetTemplates().Register("Test/Panel", [](host::SceneObject& o) {
      // The child carries the same name that the link below holds; the tests reach it through
      // closeButton.Get(panel->Object()).
      auto close = o.GetRuntime().CreateObject("Close", &o);
      auto& panel = o.AddComponent<ads::HouseAdPanel>();
      panel.closeButton = widgets::Link<host::SceneObject>("Close");
    });
    settings.loadSeconds = 0;
    // One template serves all three kinds of advert, so Panel() finds whichever one is open.
    settings.interstitialTemplate = settings.rewardedTemplate = settings.bannerTemplate = "Test/Panel";
    settings.videoSeconds = 5;
    settings.closeAfterSeconds = 2;
    // No pacing unless a test asks for it: any level the test tells, at any time.
    settings.interstitialFromLevel = 1;
    settings.minSecondsBetween = 0;
  }
  // Null while no advert is open, which is how the tests ask whether Show did anything.
  ads::HouseAdPanel* Panel() { return rt->FindFirst<ads::HouseAdPanel>(); }

  ads::HouseAdSettings settings;
  // A member of the fixture, so it outlives a service made inside a test body, whose thread may
  // still report to it.
  Recorder events;
  const std::thread::id main = std::this_thread::get_id();
};

TEST_F(HouseAdServiceTest, ALoadTakesItsTimeAndReportsFromTheServiceThread) {
  settings.loadSeconds = 0.05;
  ads::HouseAdService service(settings);
  // IsLoaded on an interstitial also asks the pacing rules, so a level has to be told even here; 1
  // just meets the threshold from SetUp.
  service.SetPlayFacts({.level = 1});
  auto interstitial = service.CreateInterstitial("i");
  events.Watch(interstitial->Events());
  // Taken before the request, so the measured time cannot come out shorter than the load itself.
  // Only the lower bound is checked, as a busy machine may add any delay.
  const auto asked = Clock::now();
  interstitial->LoadAd({});
  EXPECT_FALSE(interstitial->IsLoaded());
  ASSERT_TRUE(events.WaitFor(1));
  EXPECT_GE(std::chrono::duration<double>(Clock::now() - asked).count(), 0.05);
  EXPECT_TRUE(interstitial->IsLoaded());
  EXPECT_EQ(events.Names(), std::vector<std::string>{"loaded"});
  EXPECT_TRUE(events.AllFrom(main));
}

TEST_F(HouseAdServiceTest, LoadsFailAtTheConfiguredRate) {
  struct Case {
    double rate;
    bool loads;
  };
  // Only the two ends of the rate are tried, since they leave nothing to chance: 0 must load each
  // time and 1 must fail each time.
  for (Case c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.rate);
    settings.failureRate = c.rate;
    ads::HouseAdService service(settings);
    Recorder seen;
    seen.Watch(service.RewardBasedVideo().Events());
    for (size_t i = 1; i <= 5; ++i) {  // one after the other: a newer load makes an older one stale
      service.RewardBasedVideo().LoadAd({}, "v");
      ASSERT_TRUE(seen.WaitFor(i));
    }
    EXPECT_EQ(service.RewardBasedVideo().IsLoaded(), c.loads);
    // rfind with position 0 matches only at the start, so this is a prefix test and the wording of
    // the failure message stays free.
    for (const std::string& name : seen.Names())
      EXPECT_EQ(name.rfind(c.loads ? "loaded" : "failed: ", 0), 0u) << name;
  }
}

TEST_F(HouseAdServiceTest, InitialisingRunsItsCallbackOnTheServiceThread) {
  ads::HouseAdService service(settings);
  std::mutex m;
  std::optional<std::thread::id> ranOn;
  service.Initialize("app", [&] {
    std::lock_guard lock(m);
    ranOn = std::this_thread::get_id();
  });
  EXPECT_EQ(service.AppId(), "app");
  // Polls for at least five seconds, then lets the assertion below fail rather than hang. The lock
  // is dropped before each sleep so that the callback can take it.
  for (int i = 0; i < 5000; ++i) {
    {
      std::lock_guard lock(m);
      if (ranOn) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::lock_guard lock(m);
  ASSERT_TRUE(ranOn);
  EXPECT_NE(*ranOn, main);
}

TEST_F(HouseAdServiceTest, AnInterstitialShowsOncePerLoadAndClosesAfterItsDelay) {
  ads::HouseAdService service(settings);
  service.SetPlayFacts({.level = 1});
  auto interstitial = service.CreateInterstitial("i");
  events.Watch(interstitial->Events());
  interstitial->Show();  // nothing loaded: nothing shows
  EXPECT_EQ(Panel(), nullptr);
  interstitial->LoadAd({});
  ASSERT_TRUE(events.WaitFor(1));
  interstitial->Show();
  ads::HouseAdPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  // Showing spends the load at once, while the panel is still open.
  EXPECT_FALSE(interstitial->IsLoaded());
  interstitial->Show();  // the one load is spent
  EXPECT_EQ(rt->FindAll<ads::HouseAdPanel>().size(), 1u);

  // The close button comes after 2 s of unscaled time, even with the game stopped.
  rt->SetTimeScale(0);
  // At 0.5 s a frame, three frames make 1.5 s and the button stays hidden; the fourth reaches 2 s
  // and shows it.
  driver->SetDt(0.5f);
  host::SceneObject* close = panel->closeButton.Get(panel->Object());
  EXPECT_FALSE(close->ActiveSelf());  // not even in the first frame drawn
  driver->StepFrames(3);
  EXPECT_FALSE(close->ActiveSelf());
  driver->StepFrames(1);
  EXPECT_TRUE(close->ActiveSelf());
  panel->Object().SendMessage("OnAdCloseBtnClick");
  driver->Step();
  EXPECT_EQ(Panel(), nullptr);
  ASSERT_TRUE(events.WaitFor(3));
  // An exact match, so an interstitial must raise neither "started" nor "rewarded".
  EXPECT_EQ(events.Names(), (std::vector<std::string>{"loaded", "opened", "closed"}));
  EXPECT_TRUE(events.AllFrom(main));
}

// A loaded interstitial is ready only when the level, the tutorial and the play clock allow it.
// The adverts shown before the question are shown and closed through the service itself.
TEST_F(HouseAdServiceTest, InterstitialsArePacedByLevelTutorialAndPlayTime) {
  struct Covered {
    bool video;  // else an interstitial
    // Both are seconds on the test's own clock, the variable now, as is askAt below.
    double opens, closes;
  };
  struct Case {
    const char* name;
    std::vector<Covered> before;
    ads::PlayFacts facts;
    double askAt;
    bool ready;
  };
  // With a threshold of level 5 and an interval of 180 s, a close at 1004 refuses 1150 (146 s
  // later) and allows 1184 (exactly 180 s). A close at 1100 refuses 1200, although the advert
  // opened 200 s before. With nothing shown yet the count runs from 0, so 179 is too early. In the
  // row asked at 1030 the interstitial closed 626 s earlier, so only the video can be what
  // refuses.
  const Case cases[] = {
      {"a level before the threshold", {}, {4, false}, 1000, false},
      {"the threshold level", {}, {5, false}, 1000, true},
      {"a level not told", {}, {0, false}, 1000, false},
      {"the tutorial, past the threshold", {}, {9, true}, 1000, false},
      {"the first minutes of play", {}, {5, false}, 179, false},
      {"soon after an interstitial", {{false, 1000, 1004}}, {5, false}, 1150, false},
      {"the interval counts from the close", {{false, 1000, 1100}}, {5, false}, 1200, false},
      {"an interval after an interstitial", {{false, 1000, 1004}}, {5, false}, 1184, true},
      {"right after a rewarded video", {{false, 400, 404}, {true, 1000, 1005}}, {5, false}, 1030, false},
      {"an interval after a rewarded video", {{true, 1000, 1005}}, {5, false}, 1185, true},
  };
  settings.interstitialFromLevel = 5;
  settings.minSecondsBetween = 180;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The service's clock reads this variable by reference, so assigning to it moves the service's
    // time; it is declared first to outlive the service.
    double now = 0;
    // A list keeps earlier recorders in place as new ones are added, which the handlers' captured
    // pointers depend on.
    std::list<Recorder> recorders;  // outlive the service, whose thread reports to them
    ads::HouseAdService service(settings, [&now] { return now; });
    // Facts that pass the level and tutorial rules, so the adverts of the set-up can open whatever
    // the case itself tells later.
    service.SetPlayFacts({9, false});
    for (const Covered& shown : c.before) {
      now = shown.opens;
      // Declared outside the branch so that the advert object lives until its panel has closed.
      std::unique_ptr<ads::InterstitialAd> interstitial;
      Recorder& seen = recorders.emplace_back();
      if (shown.video) {
        seen.Watch(service.RewardBasedVideo().Events());
        service.RewardBasedVideo().LoadAd({}, "v");
      } else {
        interstitial = service.CreateInterstitial("i");
        seen.Watch(interstitial->Events());
        interstitial->LoadAd({});
      }
      ASSERT_TRUE(seen.WaitFor(1));
      if (shown.video)
        service.RewardBasedVideo().Show();
      else
        interstitial->Show();
      // Without this a set-up advert that never opened would leave the case testing the wrong
      // interval.
      ASSERT_NE(Panel(), nullptr);
      // The clock moves before Close, so that the service sees the advert end at this time.
      now = shown.closes;
      Panel()->Close(false);
      driver->Step();
    }

    auto interstitial = service.CreateInterstitial("i");
    Recorder& seen = recorders.emplace_back();
    seen.Watch(interstitial->Events());
    interstitial->LoadAd({});
    // Loading is not paced: in the rows with no earlier advert it reports while now is still 0.
    ASSERT_TRUE(seen.WaitFor(1));
    service.SetPlayFacts(c.facts);
    now = c.askAt;
    EXPECT_EQ(interstitial->IsLoaded(), c.ready);
    interstitial->Show();
    EXPECT_EQ(Panel() != nullptr, c.ready);
    // A refused Show must not use up the load. With passing facts and 1000 s more on the clock,
    // the same advert becomes ready without a second LoadAd.
    if (!c.ready) {  // kept loaded, for when it may show
      service.SetPlayFacts({9, false});
      now += 1000;
      EXPECT_TRUE(interstitial->IsLoaded());
    } else {
      Panel()->Close(false);
    }
    driver->Step();
  }
}

TEST_F(HouseAdServiceTest, ARewardedVideoRewardsOnlyWhenItRunsOut) {
  struct Case {
    const char* name;
    double closeAt;  // seconds after showing; < 0: not closed by hand
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"run out", -1, {"opened", "started", "rewarded skip", "closed"}},
      {"closed early", 4.5, {"opened", "started", "closed"}},
  };
  settings.rewardType = "skip";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads::HouseAdService service(settings);
    ads::RewardBasedVideoAd& video = service.RewardBasedVideo();
    Recorder seen;
    seen.Watch(video.Events());
    video.LoadAd({}, "v");
    ASSERT_TRUE(seen.WaitFor(1));
    video.Show();
    ads::HouseAdPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->closeButton.Get(panel->Object())->ActiveSelf());  // may be closed at once
    driver->SetDt(0.5f);
    // Twelve frames of 0.5 s make 6 s, enough for the 5 s video; the limit turns a panel that
    // never closes into a failed check instead of an endless loop. Testing Panel() first also
    // keeps the panel pointer from being used once it has gone.
    for (int frame = 0; frame < 12 && Panel(); ++frame) {
      // True after nine frames, half a second before the reward would be due.
      if (c.closeAt >= 0 && panel->Shown() >= c.closeAt) panel->Object().SendMessage("OnAdCloseBtnClick");
      driver->Step();
    }
    EXPECT_EQ(Panel(), nullptr);
    std::vector<std::string> expected{"loaded"};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    ASSERT_TRUE(seen.WaitFor(expected.size()));
    // In a full run the reward comes before "closed", so a wrong reward on an early close would
    // show up in this list.
    EXPECT_EQ(seen.Names(), expected);
    EXPECT_TRUE(seen.AllFrom(main));
  }
}

TEST_F(HouseAdServiceTest, ADestroyedAdvertReportsNothingMore) {
  settings.loadSeconds = 0.2;
  ads::HouseAdService service(settings);
  auto banner = service.CreateBanner("b", ads::AdSize::SmartBanner, ads::AdPosition::Top);
  events.Watch(banner->Events());
  banner->LoadAd({});
  banner->Destroy();
  // Longer than the 0.2 s load, so a report that was still going to come would have arrived by
  // now.
  std::this_thread::sleep_for(std::chrono::milliseconds(350));
  EXPECT_TRUE(events.Names().empty());
}

TEST(EventThreadTest, RunsTasksByDueTimeThenPostingOrder) {
  std::mutex m;
  std::vector<int> order;
  {
    ads::EventThread thread;
    auto add = [&](int i) {
      // Captures i by value because the parameter is gone by the time the task runs; the mutex and
      // the list are outside the block and outlive the thread.
      return [&, i] {
        std::lock_guard lock(m);
        order.push_back(i);
      };
    };
    // Posted first but due last, so running in plain posting order would give 3, 1, 2.
    thread.Post(0.05, add(3));
    thread.Post(0, add(1));
    thread.Post(0, add(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    thread.Post(10, add(4));  // dropped: the thread stops first
  }
  // Read without the lock, which relies on the thread's destructor having ended the worker at the
  // close of the block.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
