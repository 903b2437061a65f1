// The advertising wrapper over a fake service driven event by event: its requests, its logs, the
// rewarded-video state machine, and the hand-over of events from a foreign thread.
#include <gtest/gtest.h>

#include <thread>

#include "game/hud/AdmobManager.h"
#include "platform/ads/FakeAdService.h"
#include "platform/host/Log.h"
#include "support/HostFixture.h"

namespace {

using game::AdmobManager;

// A game runtime holds one AdmobManager over a fake advertising service, and the tests play the
// service's part. They raise events on the fake's adverts, step a frame so that the wrapper takes
// them over, then read the fake's counters, the log and the wrapper's flags. The fixture and the
// wrapper share the same fake, so a test sees exactly what the wrapper asked for. The factory has
// to be installed before the component is added, and the frame stepped in SetUp lets the wrapper
// start before a test body runs.
class AdmobManagerTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    fake = std::make_shared<ads::FakeAdService>();
    // The factory is static and is replaced before AddComponent, so that the wrapper gets the
    // fake. It returns the fixture's own pointer, whatever configuration it is handed.
    AdmobManager::makeService = [this](const ads::AdsConfig&) { return fake; };
    wrapper = &rt->CreateObject("AdmobManager")->AddComponent<AdmobManager>();
    driver->Step();
  }
  void TearDown() override {
    // The lambda holds a pointer to this fixture, which is about to go; left in place, it would
    // dangle for whatever creates a wrapper next.
    AdmobManager::makeService = nullptr;
    HostTest::TearDown();
  }
  ads::FakeAd& Video() { return *fake->video; }
  // Skip as the end popup asks for it; counts the callback's runs.
  void AskForVideo(int& runs) {
    // The callback refers to the caller's counter and the wrapper may keep it past a close, so the
    // counter must outlive the events that could run it.
    wrapper->ProcessShowRewardBasedVideo([&runs] { ++runs; });
  }
  // Raises on the service side, then lets the wrapper's tick take the event over.
  template <class F>
  void Event(F raise) {
    // Events raised within one call are taken over in the same frame; separate calls put a frame
    // between them.
    raise();
    driver->Step();
  }

  std::shared_ptr<ads::FakeAdService> fake;
  AdmobManager* wrapper = nullptr;
};

TEST_F(AdmobManagerTest, CreationInitialisesAndRequestsOneOfEachAdvert) {
  EXPECT_EQ(AdmobManager::Instance.Get(), wrapper);
  EXPECT_TRUE(fake->pauseOnBackground);
  ASSERT_EQ(fake->initializedWith.size(), 2u);  // once plain, once with a completion callback
  EXPECT_EQ(fake->doneCallbacks, 1);
  ASSERT_EQ(fake->banners.size(), 1u);
  ASSERT_EQ(fake->interstitials.size(), 1u);
  EXPECT_EQ(fake->banners[0]->position, ads::AdPosition::Top);
  // Banners and interstitials are kept in lists, because a new request can add an object. The
  // rewarded video is one object that is loaded again, so its `loads` counter tells how often it
  // was requested.
  for (auto* ad : {fake->banners[0].get(), fake->interstitials[0].get(), fake->video.get()}) {
    EXPECT_EQ(ad->loads, 1);
    ads::AdRequest r = ad->LastRequest();
    EXPECT_EQ(r.testDevices, (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
    EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(r.gender, ads::Gender::Male);
    EXPECT_EQ(r.birthday, (ads::BirthDate{1985, 1, 1}));
    EXPECT_EQ(r.childDirected, false);
    EXPECT_EQ(r.extras, (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
  }
}

TEST_F(AdmobManagerTest, IdentifiersComeFromTheConfiguration) {
  ads::AdsConfig shipped = ads::AdsConfig::Load();
  ASSERT_FALSE(shipped.appId.empty());
  // The identifier appears twice because the service is initialised twice, both times with the
  // same one.
  EXPECT_EQ(fake->initializedWith, (std::vector<std::string>{shipped.appId, shipped.appId}));
  EXPECT_EQ(fake->banners[0]->adUnitId, shipped.bannerId);
  EXPECT_EQ(fake->interstitials[0]->adUnitId, shipped.interstitialId);
  EXPECT_EQ(Video().adUnitId, shipped.rewardedId);
}

TEST_F(AdmobManagerTest, EveryEventLogsItsText) {
  struct Case {
    const char* event;
    std::function<void(ads::FakeAdService&)> raise;
    const char* log;  // nullptr: nothing logged
  };
  const Case cases[] = {
      {"banner loaded", [](auto& f) { f.banners.back()->Loaded(); }, "HandleAdLoaded event received"},
      {"banner failed", [](auto& f) { f.banners.back()->FailedToLoad("no fill"); },
       "HandleFailedToReceiveAd event received with message: no fill"},
      {"banner opened", [](auto& f) { f.banners.back()->Opened(); }, "HandleAdOpened event received"},
      {"banner closed", [](auto& f) { f.banners.back()->Closed(); }, "HandleAdClosed event received"},
      {"banner left", [](auto& f) { f.banners.back()->LeftApplication(); },
       "HandleAdLeftApplication event received"},
      {"interstitial loaded", [](auto& f) { f.interstitials.back()->Loaded(); },
       "HandleInterstitialLoaded event received"},
      {"interstitial failed", [](auto& f) { f.interstitials.back()->FailedToLoad("timeout"); },
       "HandleInterstitialFailedToLoad event received with message: timeout"},
      {"interstitial opened", [](auto& f) { f.interstitials.back()->Opened(); },
       "HandleInterstitialOpened event received"},
      {"interstitial closed", [](auto& f) { f.interstitials.back()->Closed(); }, nullptr},
      {"interstitial left", [](auto& f) { f.interstitials.back()->LeftApplication(); },
       "HandleInterstitialLeftApplication event received"},
      {"video failed", [](auto& f) { f.video->FailedToLoad("x"); }, nullptr},
      {"video opened", [](auto& f) { f.video->Opened(); }, nullptr},
      {"video started", [](auto& f) { f.video->Started(); }, nullptr},
      {"video left", [](auto& f) { f.video->LeftApplication(); }, nullptr},
  };
  // The cases share one wrapper and run in order. Closing the interstitial creates its successor,
  // so the "interstitial left" case, which uses `back()`, raises its event on the new one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    host::LogCapture log;
    Event([&] { c.raise(*fake); });
    if (c.log) {
      // The whole capture is compared, so a second line or another level fails the case as surely
      // as a wrong text.
      EXPECT_EQ(log.Lines(), (std::vector<host::LogLine>{{host::LogLevel::Info, c.log}}));
    } else {
      EXPECT_TRUE(log.Lines().empty());
    }
  }
}

TEST_F(AdmobManagerTest, BannerShowsWhenLoaded) {
  EXPECT_EQ(fake->banners[0]->shows, 0);
  // Nobody asks for the banner: the load event alone makes the wrapper show it.
  Event([&] { fake->banners[0]->Loaded(); });
  EXPECT_EQ(fake->banners[0]->shows, 1);
}

TEST_F(AdmobManagerTest, InterstitialShowsOnlyWhenLoadedAndIsRenewedOnClose) {
  {
    // The inner scope ends this capture, so that the "not ready" line cannot be found by the check
    // after the load.
    host::LogCapture log;
    wrapper->ProcessShowInterstitial();
    EXPECT_TRUE(log.Contains("Interstitial is not ready yet"));
    EXPECT_EQ(fake->interstitials[0]->shows, 0);
  }
  Event([&] { fake->interstitials[0]->Loaded(); });
  host::LogCapture log;
  wrapper->ProcessShowInterstitial();
  EXPECT_EQ(fake->interstitials[0]->shows, 1);
  EXPECT_FALSE(log.Contains("Interstitial is not ready yet"));
  Event([&] { fake->interstitials[0]->Closed(); });
  // The closed interstitial stays in the fake's list, marked as destroyed, so index 0 is the old
  // one and index 1 its replacement.
  ASSERT_EQ(fake->interstitials.size(), 2u);  // the next one, requested at once
  EXPECT_TRUE(fake->interstitials[0]->destroyed);
  EXPECT_FALSE(fake->interstitials[1]->destroyed);
  EXPECT_EQ(fake->interstitials[1]->loads, 1);
}

TEST_F(AdmobManagerTest, AShowIsPendingUntilAVideoLoads) {
  int runs = 0;
  AskForVideo(runs);
  // With no video loaded, the request is only remembered in this flag. The load event below uses
  // it up and shows the video.
  EXPECT_TRUE(wrapper->IsNeedShowVideo);
  EXPECT_EQ(Video().shows, 0);
  driver->StepFrames(10);  // nothing happens by waiting
  EXPECT_EQ(Video().shows, 0);
  Event([&] { Video().Loaded(); });
  EXPECT_FALSE(wrapper->IsNeedShowVideo);
  EXPECT_EQ(Video().shows, 1);
  Event([&] { Video().Rewarded(); });
  Event([&] { Video().Closed(); });
  EXPECT_EQ(runs, 1);
}

TEST_F(AdmobManagerTest, ALoadedVideoShowsAtOnce) {
  // No show is pending when this load arrives, so the video is kept ready. Had the load shown it
  // as well, the count below would be 2.
  Event([&] { Video().Loaded(); });
  EXPECT_TRUE(wrapper->IsVideoReady());
  int runs = 0;
  AskForVideo(runs);
  EXPECT_FALSE(wrapper->IsNeedShowVideo);
  EXPECT_EQ(Video().shows, 1);
}

TEST_F(AdmobManagerTest, SkipTwiceKeepsOnePendingShowAndTheLastCallback) {
  int first = 0, second = 0;
  AskForVideo(first);
  AskForVideo(second);
  // The second request replaced the first one's callback, and the single flag holds a single show,
  // so one load gives one show.
  Event([&] { Video().Loaded(); });
  EXPECT_EQ(Video().shows, 1);
  Event([&] { Video().Loaded(); });  // a second load: no pending show is left
  EXPECT_EQ(Video().shows, 1);
  Event([&] { Video().Rewarded(); });
  Event([&] { Video().Closed(); });
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AdmobManagerTest, OneCloseRunsTheCallbackAtMostOnceAndRequestsOneVideo) {
  int runs = 0;
  for (int video = 1; video <= 3; ++video) {
    SCOPED_TRACE(video);
    Event([&] { Video().Loaded(); });
    AskForVideo(runs);
    // `loads` counts requests, not arrivals. It is 1 after creation; in round one the close makes
    // it 2 and the stray close 3, so round two starts from 3.
    const int loadsBefore = Video().loads;
    // The reward and the close reach the wrapper in one frame, and their order matters: the close
    // runs the callback only if the reward came before it.
    Event([&] {
      Video().Rewarded();
      Video().Closed();
    });
    EXPECT_EQ(runs, video);
    EXPECT_EQ(Video().loads, loadsBefore + 1);
    EXPECT_FALSE(wrapper->IsWatchVideoCompleted);
    EXPECT_FALSE(wrapper->WatchVideoCompletedAction);
    Event([&] { Video().Closed(); });  // a stray second close: nothing more to run
    EXPECT_EQ(runs, video);
    EXPECT_EQ(Video().loads, loadsBefore + 2);
  }
  // The handlers went on once, however many videos were requested.
  EXPECT_EQ(Video().events.OnAdClosed.Count(), 1u);
  // Seven requests have been made by now, one at creation and two in each round. A handler added
  // with each request would have run once per copy.
  EXPECT_EQ(Video().events.OnAdLoaded.Count(), 1u);
}

TEST_F(AdmobManagerTest, ACloseWithoutTheRewardRunsNothingAndKeepsTheCallback) {
  int runs = 0;
  Event([&] { Video().Loaded(); });
  AskForVideo(runs);
  Event([&] { Video().Closed(); });
  EXPECT_EQ(runs, 0);
  // Only a rewarded close clears the callback. This one stays until the next request overwrites
  // it, which is why `runs` is still 0 at the end.
  EXPECT_TRUE(wrapper->WatchVideoCompletedAction);
  EXPECT_EQ(Video().loads, 2);  // the next video is asked for all the same
  // A later reward alone does not run it either: it belongs to the next show's close.
  int next = 0;
  Event([&] { Video().Loaded(); });
  AskForVideo(next);
  Event([&] { Video().Rewarded(); });
  Event([&] { Video().Closed(); });
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(next, 1);
}

TEST_F(AdmobManagerTest, EventsFromAForeignThreadTakeEffectOnTheMainThread) {
  const std::thread::id main = std::this_thread::get_id();
  // A default thread id stands for no thread, so it doubles as the sign that the callback has not
  // run.
  std::thread::id ranOn;
  wrapper->ProcessShowRewardBasedVideo([&] { ranOn = std::this_thread::get_id(); });
  std::thread sdk([&] {
    Video().Loaded();
    Video().Rewarded();
    Video().Closed();
  });
  // Joining first means that all three events have been raised, and that the fake's counters are
  // not read while the other thread writes them.
  sdk.join();
  // Nothing has changed yet: the wrapper's state is only touched on its own frame.
  EXPECT_TRUE(wrapper->IsNeedShowVideo);
  EXPECT_EQ(Video().shows, 0);
  EXPECT_EQ(ranOn, std::thread::id());
  // One frame takes the three events in the order they were raised: the load meets the pending
  // show, the reward marks it as earned, and the close runs the callback and requests the second
  // video.
  driver->Step();
  EXPECT_EQ(Video().shows, 1);
  EXPECT_EQ(ranOn, main);
  EXPECT_EQ(Video().loads, 2);
}

TEST_F(AdmobManagerTest, EventsAfterTheWrapperIsGoneAreDropped) {
  // The fixture still owns the fake, so events can be raised after the wrapper is destroyed.
  // `wrapper` itself dangles from here on and must not be used.
  rt->DestroyImmediate(wrapper->Object());
  EXPECT_FALSE(AdmobManager::Instance);
  Video().Loaded();
  Video().Closed();
  driver->Step();
  EXPECT_EQ(Video().shows, 0);
}

}  // namespace
