// The window loop under SDL's dummy video driver: frames step and draw, and pausing and quitting
// reach the behaviours however they are asked for.
#include <SDL2/SDL.h>

#include <csignal>
#include <functional>
#include <map>
#include <vector>

#include "frontend/support/FrontendTest.h"
#include "frontend/support/SceneKit.h"
#include "frontend/window/Window.h"
#include "platform/host/Audio.h"

namespace {

// Hears the application callbacks, and runs a script of actions at given frames.
struct Recorder : host::Behaviour {
  std::vector<bool> paused;
  int quitting = 0;
  int ticks = 0;
  // Copied in each tick, so a test can check the size the game saw while the window was running.
  host::ScreenSize screenAtTick;
  std::map<int, std::function<void()>> script;  // by tick number, from 1

  void OnTick() override {
    // Counted before the lookup: the first tick finds entry 1, and an action that reads ticks sees
    // its own number.
    ++ticks;
    screenAtTick = GetRuntime().Screen();
    if (auto it = script.find(ticks); it != script.end()) it->second();
  }
  // Lets a test act during a pause, when no tick comes and the script therefore cannot run.
  std::function<void(bool)> onPaused;

  void OnPaused(bool p) override {
    paused.push_back(p);
    if (onPaused) onPaused(p);
  }
  void OnQuitting() override { ++quitting; }
};

// Puts the event at the back of SDL's queue, where the window loop finds it when it next polls.
// SDL copies the event, so the local one may go.
void PushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.windowID = 1;
  SDL_PushEvent(&e);
}

class WindowTest : public frontendtest::FrontendTest {
 protected:
  // The base makes the runtime, so it goes first; the recorder is then an object of that runtime
  // and has to be fetched anew whenever SetUp runs again.
  void SetUp() override {
    FrontendTest::SetUp();
    recorder = &rt->CreateObject("Recorder")->AddComponent<Recorder>();
    options.width = 320;
    options.height = 200;
  }
  frontend::WindowResult Run(long maxFrames) {
    options.maxFrames = maxFrames;
    return frontend::RunWindow(*rt, options);
  }
  Recorder* recorder = nullptr;
  frontend::WindowOptions options;
};

TEST_F(WindowTest, StepsDrawsAndSizesTheScreenToTheWindow) {
  scenekit::AddCamera(*rt, {0, 0, 0});
  scenekit::AddPlainColumn(*rt, {0, 0, 0}, 1, scenekit::kGrass);
  int firstFrames = 0;
  options.onFirstFrame = [&] { ++firstFrames; };
  frontend::WindowResult result = Run(5);
  ASSERT_TRUE(result.opened) << result.error;
  EXPECT_EQ(result.frames, 5);
  EXPECT_EQ(recorder->ticks, 5);
  EXPECT_EQ(firstFrames, 1);
  EXPECT_EQ(recorder->screenAtTick.width, 320);
  EXPECT_EQ(recorder->screenAtTick.height, 200);
  EXPECT_EQ(recorder->quitting, 0) << "running out of frames is not quitting";
  EXPECT_FALSE(rt->QuitRequested());
}

TEST_F(WindowTest, LosingFocusPausesUntilItComesBack) {
  // Tick 2 queues the loss of focus. The pause it causes stops the ticks, so the return of focus
  // is queued from the pause callback; nothing else here would end the pause.
  recorder->script[2] = [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); };
  int ticksWhenPaused = -1, ticksWhenResumed = -1;
  recorder->onPaused = [&](bool paused) {
    if (paused) {
      ticksWhenPaused = recorder->ticks;
      PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    } else {
      ticksWhenResumed = recorder->ticks;
    }
  };
  frontend::WindowResult result = Run(6);
  ASSERT_TRUE(result.opened) << result.error;
  EXPECT_EQ(recorder->paused, (std::vector<bool>{true, false}));
  EXPECT_EQ(ticksWhenPaused, 2);
  EXPECT_EQ(ticksWhenResumed, 2) << "nothing is stepped while paused";
  // All six frames are still stepped: the time spent paused uses up none of them.
  EXPECT_EQ(recorder->ticks, 6);
  EXPECT_FALSE(rt->Paused());
}

TEST_F(WindowTest, ARunThatMustEndKeepsSteppingInTheBackground) {
  // Both reasons for pausing are queued, so the option has to hold for each of them.
  recorder->script[2] = [] {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  };
  options.pauseInBackground = false;
  frontend::WindowResult result = Run(5);
  ASSERT_TRUE(result.opened) << result.error;
  EXPECT_EQ(result.frames, 5);
  EXPECT_TRUE(recorder->paused.empty());
}

TEST_F(WindowTest, MinimisingPausesAndTheRestoreResumes) {
  // Two reasons to pause come in one tick, and two events undo them. The record must still be one
  // pause and one resume, not one for each event.
  recorder->script[1] = [] {
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  };
  recorder->onPaused = [](bool paused) {
    if (!paused) return;
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  };
  frontend::WindowResult result = Run(3);
  ASSERT_TRUE(result.opened) << result.error;
  EXPECT_EQ(recorder->paused, (std::vector<bool>{true, false}));
}

TEST_F(WindowTest, EveryWayOfQuittingLetsTheGameSaveFirst) {
  struct Case {
    const char* what;
    std::function<void(host::Runtime&)> ask;
  };
  // The raised signals reach the window's own handlers only while it runs; under the default
  // action they would end the test process.
  const Case cases[] = {
      {"the window is closed", [](host::Runtime&) { PushWindowEvent(SDL_WINDOWEVENT_CLOSE); }},
      {"SDL reports a quit",
       [](host::Runtime&) {
         SDL_Event e{};
         e.type = SDL_QUIT;
         SDL_PushEvent(&e);
       }},
      {"SIGTERM", [](host::Runtime&) { std::raise(SIGTERM); }},
      {"SIGINT", [](host::Runtime&) { std::raise(SIGINT); }},
      {"the game quits", [](host::Runtime& r) { r.Quit(); }},
  };
  for (const Case& c : cases) {
    // A quit request stays set on its runtime, so each case gets a new one. The test framework
    // also calls SetUp before the first case and TearDown after the last.
    SetUp();
    recorder->script[3] = [&] { c.ask(*rt); };
    frontend::WindowResult result = Run(50);
    ASSERT_TRUE(result.opened) << result.error;
    EXPECT_EQ(recorder->quitting, 1) << c.what;
    EXPECT_TRUE(rt->QuitRequested()) << c.what;
    // Asked for in tick 3, the quit may let at most one more frame through, far from the limit of
    // 50.
    EXPECT_LE(result.frames, 4) << c.what;
    TearDown();
  }
  // The window's handlers are gone again: the default for SIGTERM is back.
  struct sigaction now {};
  // With no new action given, sigaction only reads the current one.
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// Something to lose (unsaved edits): closing the window asks, the window keeps stepping while the
// behaviour asks the player, and closes when it quits.
struct Holder : host::Behaviour {
  int asked = 0;
  // Answering false holds the close back; the count shows how often the window asked.
  bool MayQuit() override {
    ++asked;
    return false;
  }
};

TEST_F(WindowTest, AHeldCloseKeepsTheWindowOpenUntilTheHolderQuits) {
  Holder& holder = rt->CreateObject("Holder")->AddComponent<Holder>();
  recorder->script[3] = [] { PushWindowEvent(SDL_WINDOWEVENT_CLOSE); };
  // Quit from the game is not put to MayQuit again, so asked stays at 1. The close in tick 3 is
  // held, ticks 4 to 10 go on, and the run ends with frame 10.
  recorder->script[10] = [&] { rt->Quit(); };  // the player answered
  frontend::WindowResult result = Run(50);
  ASSERT_TRUE(result.opened) << result.error;
  EXPECT_EQ(holder.asked, 1);
  EXPECT_EQ(result.frames, 10);
  EXPECT_EQ(recorder->quitting, 1);
}

TEST_F(WindowTest, HonoursTheHostsFrameSettings) {
  // Ten frames at 30 a second have nine gaps, 0.3 seconds in all; the check at the end asks for
  // more than 0.27 to leave some slack.
  rt->Settings().targetFrameRate = 30;
  rt->Settings().vSyncCount = 0;
  rt->Settings().screenNeverSleeps = true;
  bool saverOffWhileRunning = false;
  // Read inside a tick because the setting matters while the window runs, not after it has closed.
  recorder->script[2] = [&] { saverOffWhileRunning = !SDL_IsScreenSaverEnabled(); };
  frontend::WindowResult result = Run(10);
  ASSERT_TRUE(result.opened) << result.error;
  EXPECT_TRUE(saverOffWhileRunning);
  // Paced at 30 per second, ten frames cannot take less than about nine periods of game time.
  EXPECT_GT(rt->GetTime().time, 0.9 * 9 / 30.0);
}

TEST_F(WindowTest, TheScreenMaySleepWhenTheGameAllowsIt) {
  rt->Settings().screenNeverSleeps = false;
  bool saverOn = false;
  recorder->script[1] = [&] { saverOn = SDL_IsScreenSaverEnabled(); };
  ASSERT_TRUE(Run(2).opened);
  EXPECT_TRUE(saverOn);
}

TEST_F(WindowTest, InputReachesTheGameOnTheNextFrame) {
  recorder->script[2] = [] {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 40;
    // SDL counts y down from the top and the host counts it up from the bottom: in a window 200
    // high, 150 becomes 50, while x stays 40.
    e.button.y = 150;
    SDL_PushEvent(&e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&k);
  };
  host::InputSnapshot seen;
  // Tick 3 is the first step after the events were queued; the copy keeps what it saw, as the run
  // goes on to tick 4.
  recorder->script[3] = [&] { seen = rt->Input(); };
  ASSERT_TRUE(Run(4).opened);
  EXPECT_TRUE(seen.pointerDown);
  EXPECT_EQ(seen.pointerPosition, (host::Vec2{40, 50}));
  EXPECT_TRUE(seen.KeyDown(host::Key::Space));
}

// The sound device waits for the first sound or for the first frames to be up, whichever comes
// first: the first pictures need not pay for opening it.
TEST_F(WindowTest, TheSoundDeviceOpensWithTheFirstSoundAskedFor) {
  // With audio already open from elsewhere, the checks for a closed device would say nothing about
  // the window.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  // Each flag starts as the opposite of what is expected, so a callback that never ran fails the
  // test.
  bool openAtFirstFrame = true, openBeforeAnySound = true, openAfterASound = false;
  options.onFirstFrame = [&] { openAtFirstFrame = SDL_WasInit(SDL_INIT_AUDIO) != 0; };
  recorder->script[2] = [&] { openBeforeAnySound = SDL_WasInit(SDL_INIT_AUDIO) != 0; };
  recorder->script[3] = [] { host::Audio::Play("Sounds/button"); };
  // Looked at one tick after the sound was asked for, which leaves the loop a frame to open the
  // device.
  recorder->script[4] = [&] { openAfterASound = SDL_WasInit(SDL_INIT_AUDIO) != 0; };
  ASSERT_TRUE(Run(4).opened);
  EXPECT_FALSE(openAtFirstFrame);
  EXPECT_FALSE(openBeforeAnySound);
  EXPECT_TRUE(openAfterASound);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device closes with the window";
}

TEST_F(WindowTest, TheSoundDeviceOpensByItselfOnceTheFirstFramesAreUp) {
  // Entry i belongs to tick i + 1: open[1] is tick 2 and open[11] is tick 12. The size is asserted
  // before either is read.
  std::vector<bool> open;
  for (int tick = 1; tick <= 12; ++tick)
    recorder->script[tick] = [&] { open.push_back(SDL_WasInit(SDL_INIT_AUDIO) != 0); };
  ASSERT_TRUE(Run(12).opened);
  ASSERT_EQ(open.size(), 12u);
  EXPECT_FALSE(open[1]) << "not during the first frames";
  EXPECT_TRUE(open[11]) << "open before a player's first tap wants its click";
}

TEST_F(WindowTest, NoDisplayIsReportedWithAReason) {
  std::string reason;
  // The dummy driver shows nothing to a player, so it counts as no display, and the reason has to
  // name it.
  EXPECT_FALSE(frontend::DisplayAvailable(&reason));
  EXPECT_NE(reason.find("dummy"), std::string::npos) << reason;
}

}  // namespace
