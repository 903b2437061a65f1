#include "frontend/window/Window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "frontend/window/EventMapper.h"
#include "frontend/window/FrameChanges.h"
#include "frontend/window/FrameRenderer.h"
#include "frontend/window/FullScreen.h"
#include "frontend/window/SoundPlayer.h"
#include "platform/host/Audio.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"

namespace frontend {
namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int) {
  g_stopSignal = 1;
}

// SIGINT and SIGTERM become a polite quit while the window runs; the old handlers come back after.
class StopSignals {
 public:
  StopSignals() {
    g_stopSignal = 0;
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &oldInt_);
    sigaction(SIGTERM, &sa, &oldTerm_);
  }
  ~StopSignals() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  bool Raised() const { return g_stopSignal != 0; }

 private:
  struct sigaction oldInt_ {};
  struct sigaction oldTerm_ {};
};

// A GPU shows itself on Linux as a DRM render node. Without one, SDL's GL renderers run on Mesa's
// software GL, which costs some 100 ms and 50 MB more than SDL's own software renderer.
bool GpuPresent() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

bool WantsSoftware(RendererChoice choice) {
  if (choice == RendererChoice::Auto) return !GpuPresent();
  return choice == RendererChoice::Software;
}

// Owns the SDL video subsystem, the window and its renderer for the length of a run.
struct Display {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool videoUp = false;
  bool padsUp = false;
  int vsync = -1;

  ~Display() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (padsUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  bool Open(const WindowOptions& o, bool vsyncWanted, std::string& error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const bool software = WantsSoftware(o.renderer);
    // Else SDL streams the software renderer's window surface through a GL texture, which loads
    // the very GL driver the software renderer is there to avoid.
    if (software)
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else
      SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
#ifndef __EMSCRIPTEN__
    // Read as the video subsystem starts; what the player's environment sets stays.
    if (!o.appId.empty()) {
      setenv("SDL_VIDEO_X11_WMCLASS", o.appId.c_str(), 0);
      setenv("SDL_VIDEO_WAYLAND_WMCLASS", o.appId.c_str(), 0);
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = SDL_GetError();
      return false;
    }
    videoUp = true;
    // Without gamepads the game plays on: they are one way more to play, not a need.
    padsUp = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!padsUp) host::Log::Info(std::string("gamepads: ") + SDL_GetError());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                              o.height, flags);
    if (!window) {
      error = SDL_GetError();
      return false;
    }
    SetIcon(o.iconFile);
    Uint32 present = vsyncWanted ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!software) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | present);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
      error = SDL_GetError();
      return false;
    }
    vsync = vsyncWanted ? 1 : 0;
    return true;
  }

  // A window without its icon still plays: a missing picture is only a line in the log.
  void SetIcon(const std::string& file) const {
    if (file.empty()) return;
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) return host::Log::Info("window icon " + file + ": " + IMG_GetError());
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }

  void SetVSync(bool on) {
    if (vsync == static_cast<int>(on)) return;
    SDL_RenderSetVSync(renderer, on ? 1 : 0);
    vsync = on ? 1 : 0;
  }
};

void ApplySizes(const Display& d, EventMapper& mapper, host::Runtime& runtime) {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(d.window, &ww, &wh);
  if (SDL_GetRendererOutputSize(d.renderer, &pw, &ph) != 0 || pw <= 0 || ph <= 0) {
    pw = ww;
    ph = wh;
  }
  mapper.SetSizes(ww, wh, pw, ph);
  runtime.SetScreenSize({pw, ph});
}

// Follows the runtime's full-screen setting; the windowed size is kept to return to and to report.
// Full screen the screen left by itself (the browser's Back or Escape) turns the setting off, and
// one the screen cannot give leaves it off. True when the mode changed.
bool ApplyFullScreen(Display& d, bool& wanted, bool& current, EventMapper& mapper, host::Runtime& runtime) {
  if (const bool now = FullScreenNow(d.window, current); now != current) {
    wanted = current = now;
    return true;
  }
  if (wanted == current) return false;
  if (!RequestFullScreen(d.window, wanted)) {
    wanted = current;
    return false;
  }
  current = wanted;
  ApplySizes(d, mapper, runtime);
  return true;
}

// The sound device opens this many frames after the window, or with the first sound asked for if
// that comes sooner: opening it (in a browser, an audio context) takes tens of ms that the first
// pictures need not wait for, and it is open before a player's first tap wants its click.
constexpr long kFramesBeforeSound = 10;

// Plays what the game asked for this frame, at the player's loudness; nothing when sound is off.
void PlaySounds(bool wanted, long frames, std::unique_ptr<SoundPlayer>& player, float& appliedLoudness) {
  std::vector<std::string> requests = host::Audio::TakeRequests();
  if (!wanted || (!player && requests.empty() && frames < kFramesBeforeSound)) return;
  const float loudness = host::Audio::Loudness();
  if (!player) {
    if (loudness <= 0) return;
    player = std::make_unique<SoundPlayer>();
  }
  if (loudness != appliedLoudness) {
    player->SetVolume(loudness);
    appliedLoudness = loudness;
  }
  if (loudness <= 0) return;
  for (const std::string& sound : requests) player->Play(sound);
}

void ApplyScreenSaver(bool neverSleeps, int& applied) {
  if (applied == static_cast<int>(neverSleeps)) return;
  if (neverSleeps)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
  applied = neverSleeps ? 1 : 0;
}

// Sleeps until `deadline` (performance counter ticks): coarse sleep, then a short spin. `coarse`:
// a frame that showed nothing new needs no exact pacing, only the sleep (a late wake-up is made
// up by the next deadline).
void WaitUntil(Uint64 deadline, bool coarse) {
  const Uint64 freq = SDL_GetPerformanceFrequency();
  for (;;) {
    Uint64 now = SDL_GetPerformanceCounter();
    if (now >= deadline) return;
    double ms = static_cast<double>(deadline - now) * 1000.0 / static_cast<double>(freq);
    if (coarse) {
      SDL_Delay(static_cast<Uint32>(ms));
      return;
    }
    if (ms > 2)
      SDL_Delay(static_cast<Uint32>(ms - 1));
    else if (ms > 0.2)
      SDL_Delay(0);
  }
}

// Window events after which what the window shows is not what was last drawn.
bool LosesPicture(const SDL_Event& e) {
  if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
  if (e.type != SDL_WINDOWEVENT) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return true;
    default:
      return false;
  }
}

// One run of the window: opened, then one pass of the loop at a time, then closed. The desktop
// runs the passes in a loop of its own; the browser runs one per animation frame.
class WindowLoop {
 public:
  WindowLoop(host::Runtime& runtime, const WindowOptions& options) : runtime_(runtime), options_(options) {}
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  // False when no window could be made (the result says why).
  bool Open() {
    if (!display_.Open(options_, runtime_.Settings().vSyncCount > 0, result_.error)) return false;
    result_.opened = true;
    if (SDL_RendererInfo info{}; SDL_GetRendererInfo(display_.renderer, &info) == 0 && info.name)
      result_.renderer = info.name;
    // Asked only of a software renderer, which draws into the window's surface.
    frame_ = std::make_unique<FrameRenderer>(display_.renderer,
                                             [this] { return SDL_GetWindowSurface(display_.window); });
    ApplySizes(display_, mapper_, runtime_);
    EventMapper::Publish(runtime_.InputEvents().Bindings());
    // Step's draw phase: painted only when the frame looks different from what is on screen.
    runtime_.SetDrawCallback([this] {
      if (!changes_.Changed(runtime_)) return;
      frame_->Draw(runtime_);
      changes_.Keep();
      drew_ = true;
    });
    fullScreen_ = options_.fullscreen;
    runtime_.Settings().fullScreen = fullScreen_;
#ifdef __EMSCRIPTEN__
    runtime_.Settings().canQuit = false;  // a page has nothing to close to
#else
    runtime_.Settings().canQuit = true;
#endif
    host::Audio::TakeRequests();  // what was asked before the window opened is stale
    KeepWindowedSize();
    freq_ = SDL_GetPerformanceFrequency();
    last_ = SDL_GetPerformanceCounter();
    deadline_ = last_;
    return true;
  }

  // One pass: events, then (unless paused) a step, the picture shown and the sounds played.
  // `mayWait`: the pass may sleep, for a paused window or the target frame rate. False once the
  // loop is over.
  bool Pass(bool mayWait) {
    if (quit_ || runtime_.QuitRequested()) return false;
    if (options_.everyPass) options_.everyPass();
    SDL_Event e;
    // Paused: nothing is stepped, so wait for the window to come back instead of spinning.
    bool waited = mayWait && runtime_.Paused() && SDL_WaitEventTimeout(&e, 100);
    for (bool have = waited || SDL_PollEvent(&e); have; have = SDL_PollEvent(&e)) {
      EventOutcome out = mapper_.Feed(e, runtime_.InputEvents());
      // Closing may be held (unsaved edits): the behaviour holding it quits when told to.
      if (out.quit && !quit_) quit_ = runtime_.AskToQuit();
      // As the settings' switch does; the switch shows it, and the window's close keeps it.
      if (out.toggleFullScreen) runtime_.Settings().fullScreen = !runtime_.Settings().fullScreen;
      if (out.resized) {
        ApplySizes(display_, mapper_, runtime_);
        KeepWindowedSize();
      }
      if (LosesPicture(e)) changes_.Forget();
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED && runtime_.Paused()) {
        frame_->Draw(runtime_);
        SDL_RenderPresent(display_.renderer);
        ++result_.drawn;
      }
    }
    mapper_.Tick(SDL_GetTicks(), runtime_.InputEvents());
    if (signals_.Raised()) quit_ = true;
    if (quit_) return false;
    const bool wantsPause = options_.pauseInBackground && mapper_.WantsPause();
    if (wantsPause != runtime_.Paused()) runtime_.SetPaused(wantsPause);
    if (runtime_.Paused()) {
      last_ = SDL_GetPerformanceCounter();
      changes_.Forget();  // the first frame back draws
      return true;
    }

    host::HostSettings& settings = runtime_.Settings();
    display_.SetVSync(settings.vSyncCount > 0);
    ApplyScreenSaver(settings.screenNeverSleeps, screenSaverOff_);
    if (ApplyFullScreen(display_, settings.fullScreen, fullScreen_, mapper_, runtime_)) changes_.Forget();

    Uint64 now = SDL_GetPerformanceCounter();
    double dt =
        result_.frames == 0 ? 1.0 / 60 : static_cast<double>(now - last_) / static_cast<double>(freq_);
    last_ = now;
    // A long stall (a debugger, a dragged window) must not make the battle jump.
    drew_ = false;
    runtime_.Step(options_.fixedDt > 0 ? options_.fixedDt : static_cast<float>(std::clamp(dt, 0.0, 0.1)));
    // A frame like the last one is not presented: the window keeps the picture it has.
    if (drew_) {
      const Uint64 before = SDL_GetPerformanceCounter();
      SDL_RenderPresent(display_.renderer);
      presentTicks_ = SDL_GetPerformanceCounter() - before;
      ++result_.drawn;
    }
    PlaySounds(options_.sound, result_.frames + 1, sound_, loudness_);
    if (++result_.frames == 1 && options_.onFirstFrame) options_.onFirstFrame();
    if (options_.maxFrames >= 0 && result_.frames >= options_.maxFrames) return false;

    if (mayWait && settings.targetFrameRate > 0) {
      auto period = static_cast<Uint64>(static_cast<double>(freq_) / settings.targetFrameRate);
      deadline_ += period;
      Uint64 after = SDL_GetPerformanceCounter();
      if (deadline_ + period < after) deadline_ = after;  // fell behind: start over from now
      WaitUntil(deadline_, !drew_);
    } else if (mayWait && !drew_) {
      // Without a frame rate of its own, a present that waits for the display paces the loop:
      // a frame without one waits as long as the last present did.
      WaitUntil(SDL_GetPerformanceCounter() + presentTicks_, true);
      deadline_ = SDL_GetPerformanceCounter();
    } else {
      deadline_ = SDL_GetPerformanceCounter();
    }
    return true;
  }

  // After the last pass: the runtime hears of a quit that came from the window.
  WindowResult Close() {
    if (quit_ && !runtime_.QuitRequested()) runtime_.Quit();
    runtime_.SetDrawCallback(nullptr);
    result_.fullScreen = fullScreen_;
    // Read by bench/idle_bench.
    host::Log::Info(fmt::format("window: {} frames stepped, {} drawn", result_.frames, result_.drawn));
    return result_;
  }

  const WindowResult& Result() const {
    return result_;
  }

 private:
  void KeepWindowedSize() {
    if (fullScreen_ || (SDL_GetWindowFlags(display_.window) & SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowSize(display_.window, &result_.windowWidth, &result_.windowHeight);
  }

  host::Runtime& runtime_;
  const WindowOptions options_;
  WindowResult result_;
  Display display_;
  StopSignals signals_;
  EventMapper mapper_;
  std::unique_ptr<FrameRenderer> frame_;
  FrameChanges changes_;
  bool drew_ = false;  // this frame's step drew a picture
  int screenSaverOff_ = -1;
  bool fullScreen_ = false;
  std::unique_ptr<SoundPlayer> sound_;
  float loudness_ = -1;
  Uint64 freq_ = 1, last_ = 0, deadline_ = 0;
  Uint64 presentTicks_ = 0;  // how long the last present took
  bool quit_ = false;
};

}  // namespace

#ifdef __EMSCRIPTEN__

// The browser owns the loop: each animation frame runs one pass, and the page keeps running
// after this returns. The window lives until the loop is over.
WindowResult RunWindow(host::Runtime& runtime, const WindowOptions& options) {
  auto loop = std::make_unique<WindowLoop>(runtime, options);
  if (!loop->Open()) return loop->Result();
  WindowResult opened = loop->Result();
  auto pass = [](void* arg) {
    auto* l = static_cast<WindowLoop*>(arg);
    if (l->Pass(false)) return;
    emscripten_cancel_main_loop();
    l->Close();
    delete l;
  };
  // 0 frames a second: the browser's own pace; no simulated infinite loop, so no ASYNCIFY.
  emscripten_set_main_loop_arg(pass, loop.release(), 0, 0);
  return opened;
}

#else

WindowResult RunWindow(host::Runtime& runtime, const WindowOptions& options) {
  WindowLoop loop(runtime, options);
  if (!loop.Open()) return loop.Result();
  while (loop.Pass(true)) {
  }
  return loop.Close();
}

#endif

bool ParseRendererChoice(const std::string& text, RendererChoice& out) {
  if (text == "auto")
    out = RendererChoice::Auto;
  else if (text == "software")
    out = RendererChoice::Software;
  else if (text == "opengl")
    out = RendererChoice::OpenGL;
  else
    return false;
  return true;
}

bool DisplayAvailable(std::string* reason) {
  auto fail = [&](std::string why) {
    if (reason) *reason = std::move(why);
    return false;
  };
  const char* forced = SDL_getenv("SDL_VIDEODRIVER");
  if (forced && (std::strcmp(forced, "dummy") == 0 || std::strcmp(forced, "offscreen") == 0))
    return fail(std::string("SDL_VIDEODRIVER=") + forced + " shows nothing on a screen");
  bool wasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (!wasUp && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(SDL_GetError());
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string why;
  if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)
    why = std::string("the video driver ") + (driver ? driver : "(none)") + " shows nothing on a screen";
  else if (SDL_GetNumVideoDisplays() < 1)
    why = "no display is connected";
  if (!wasUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return why.empty() ? true : fail(why);
}

bool ShowErrorBox(const std::string& title, const std::string& message) {
  if (!DisplayAvailable()) return false;
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace frontend
