#include "app/Show.h"

#include <fmt/core.h>

#include "app/BattleRunner.h"
#include "app/GameSetup.h"
#include "frontend/Offscreen.h"
#include "frontend/Window.h"
#include "game/battle/GameManager.h"
#include "game/levels/LevelManager.h"
#include "platform/host/Runtime.h"

namespace app {
namespace {

constexpr const char* kNoDisplayHelp =
    "Without a display the game can still be played headless:\n"
    "  skirmish simulate --level 1 --army Swordsman@15,Swordsman@16,Swordsman@17\n"
    "  skirmish shot --level 1 --army Swordsman@15 --at 5 --out battle.png\n";

// Places a sample army on the level that has just loaded and presses Start a moment later;
// after the battle, goes on to the next level (or plays this one again after a loss).
class DemoDirector : public host::Behaviour {
 public:
  unsigned seed = 1;

 protected:
  void OnCreated() override {
    Object().KeepAcrossScenes();
    game::GameManager::openEndGamePopup = [](bool win) {
      if (game::LevelManager* lm = game::LevelManager::instance.Get())
        win ? lm->LoadNextLevel() : lm->ReloadLevel();
    };
  }
  void OnDestroyed() override { game::GameManager::openEndGamePopup = nullptr; }
  void OnTick() override {
    game::GameManager* gm = game::GameManager::instance.Get();
    if (!gm || gm == placedFor_.Get() || gm->unitNames.empty()) return;
    placedFor_ = host::Ref<game::GameManager>(gm);
    std::vector<ArmyEntry> army = RandomArmy(CurrentOffer(), seed++);
    PlaceArmy(army, gm->Level() + 1);
    fmt::print("level {}: {}\n", gm->Level() + 1, ArmyText(army));
    StartRoutine(StartSoon(placedFor_));
  }

 private:
  static host::Routine StartSoon(host::Ref<game::GameManager> gm) {
    co_await host::Seconds(1.5);
    if (gm) gm->StartGame();
  }
  host::Ref<game::GameManager> placedFor_;
};

// Space toggles the scene's fog.
class FogToggle : public host::Behaviour {
 protected:
  void OnCreated() override { Object().KeepAcrossScenes(); }
  void OnTick() override {
    if (GetRuntime().Input().KeyDown(host::Key::Space))
      GetRuntime().Settings().fog = !GetRuntime().Settings().fog;
  }
};

}  // namespace

bool ParseSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  try {
    size_t a = 0, b = 0;
    width = std::stoi(text.substr(0, x), &a);
    height = std::stoi(text.substr(x + 1), &b);
    return a == x && b == text.size() - x - 1 && width > 0 && height > 0 && width <= 8192 && height <= 8192;
  } catch (const std::exception&) {
    return false;
  }
}

namespace {

// The level loaded with the army of the options placed on it; an error text or "".
std::string Prepare(BattleRunner& runner, const ShowOptions& options) {
  std::string error;
  std::vector<ArmyEntry> army = ParseArmy(options.army, error);
  return error.empty() ? runner.Prepare(options.level, army) : error;
}

// False, having said so, when no window can be shown here.
bool HasDisplay(const char* command) {
  std::string why;
  if (frontend::DisplayAvailable(&why)) return true;
  fmt::print(stderr, "{}: no display ({}).\n{}", command, why, kNoDisplayHelp);
  return false;
}

// Runs the runtime in a window as the options ask; the exit status.
int ShowInWindow(host::Runtime& runtime, const ShowOptions& options, const char* command) {
  runtime.CreateObject("FogToggle")->AddComponent<FogToggle>();
  frontend::WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.fullscreen = options.fullscreen;
  wo.maxFrames = options.maxFrames;
  frontend::WindowResult result = frontend::RunWindow(runtime, wo);
  if (result.opened) return 0;
  fmt::print(stderr, "{}: {}\n{}", command, result.error, kNoDisplayHelp);
  return 1;
}

}  // namespace

int RunShot(const ShowOptions& options) {
  BattleRunner runner;
  std::string error = Prepare(runner, options);
  if (!error.empty()) {
    fmt::print(stderr, "shot: {}\n", error);
    return 2;
  }
  if (options.at >= 0) {
    game::GameManager::instance->StartGame();
    runner.Driver().RunFor(options.at);
  } else {
    runner.Driver().RunFor(1);  // the placed units have appeared
  }
  if (!frontend::RenderToPng(runner.GetRuntime(), options.width, options.height, options.out, &error)) {
    fmt::print(stderr, "shot: {}\n", error);
    return 2;
  }
  fmt::print("{}: level {} at {:.2f} s of game time\n", options.out, options.level,
             runner.GetRuntime().GetTime().time);
  return 0;
}

int RunWatch(const ShowOptions& options) {
  if (!HasDisplay("watch")) return 1;
  BattleRunner runner;
  std::string error = Prepare(runner, options);
  if (!error.empty()) {
    fmt::print(stderr, "watch: {}\n", error);
    return 2;
  }
  game::GameManager::instance->StartGame();
  return ShowInWindow(runner.GetRuntime(), options, "watch");
}

int RunGame(const ShowOptions& options, const std::string& prefs) {
  if (!HasDisplay("skirmish")) return 1;
  host::RuntimeOptions ro;
  // The sample armies are not the player's doing: their wins are kept out of the player's
  // progress unless a preference file is named.
  ro.prefsFile = prefs.empty() ? ":memory:" : prefs;
  host::Runtime runtime(ro);
  StartRuntime(runtime, false);
  runtime.CreateObject("DemoDirector")->AddComponent<DemoDirector>();
  fmt::print(
      "Skirmish: the screen to buy and place units is not built yet, so each level is played "
      "by a sample army. Space toggles the fog; close the window to quit.\n");
  return ShowInWindow(runtime, options, "skirmish");
}

}  // namespace app
