#include "app/Show.h"

#include <fmt/core.h>

#include <cstdlib>
#include <cstring>

#include "app/Icons.h"
#include "app/Startup.h"
#include "frontend/window/EventMapper.h"
#include "frontend/window/Offscreen.h"
#include "frontend/window/Window.h"
#include "game/battle/GameManager.h"
#include "game/boot/GameSetup.h"
#include "game/boot/StartCheck.h"
#include "game/config/Campaign.h"
#include "game/config/ConfigsManager.h"
#include "game/config/GameData.h"
#include "game/config/HighContrast.h"
#include "game/levels/Hints.h"
#include "game/levels/LevelManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupNames.h"
#include "game/units/Unit.h"
#include "platform/ads/AdsConfig.h"
#include "platform/host/Runtime.h"
#include "platform/widgets/UIRoot.h"
#include "tools/play/BattleRunner.h"
#include "tools/play/Replay.h"

namespace app {
namespace {

constexpr const char* kNoDisplayHelp =
    "Without a display the game can still be played headless:\n"
    "  skirmish simulate --level 1 --army Swordsman@15,Swordsman@16,Swordsman@17\n"
    "  skirmish shot --level 1 --army Swordsman@15 --at 5 --out battle.png\n";

// --autoplay: places a sample army on each level that loads and presses Start a moment later;
// after the battle goes on to the next level (or plays this one again after a loss), as the end
// popup's buttons would.
class DemoDirector : public host::Behaviour {
 public:
  unsigned seed = 1;

 protected:
  void OnCreated() override { Object().KeepAcrossScenes(); }
  void OnTick() override {
    game::GameManager* gm = game::GameManager::instance.Get();
    if (!gm) return;
    if (gm != placedFor_.Get() && !gm->unitNames.empty()) {
      placedFor_ = host::Ref<game::GameManager>(gm);
      decided_ = false;
      std::vector<tools::ArmyEntry> army = tools::RandomArmy(tools::CurrentOffer(), seed++);
      tools::PlaceArmy(army, gm->Level() + 1);
      fmt::print("level {}: {}\n", gm->Level() + 1, tools::ArmyText(army));
      StartRoutine(StartSoon(placedFor_));
    }
    if (gm == placedFor_.Get() && gm->Over() && !decided_) {
      decided_ = true;
      StartRoutine(MoveOn(gm->Won()));
    }
  }

 private:
  static host::Routine StartSoon(host::Ref<game::GameManager> gm) {
    co_await host::Seconds(1.5);
    if (gm) gm->StartGame();
  }
  // After the end popup has been seen for a moment.
  static host::Routine MoveOn(bool won) {
    co_await host::Seconds(4);
    if (auto* ui = game::GUIManager::instance.Get()) ui->ClearPopups(true);
    if (game::LevelManager* lm = game::LevelManager::instance.Get())
      won ? lm->LoadNextLevel() : lm->ReloadLevel();
  }
  host::Ref<game::GameManager> placedFor_;
  bool decided_ = false;
};

}  // namespace

namespace {

// The level loaded with the army of the options placed on it; an error text or "".
std::string Prepare(tools::BattleRunner& runner, const ShowOptions& options) {
  std::string error;
  std::vector<tools::ArmyEntry> army = tools::ParseArmy(options.army, error);
  return error.empty() ? runner.Prepare(options.level, army) : error;
}

// The battle screen over a level the tools loaded: health bars and damage numbers over the
// battle, but no tutorial (the level was built before the interface was registered), so the
// battle plays as the tools played it.
std::string AddInterface(host::Runtime& runtime, const std::string& language) {
  game::UseLanguage(language);
  std::string error = game::RegisterGameInterface(runtime);
  if (error.empty()) runtime.Instantiate("UI/UIRoot");
  return error;
}

// The tutorial step named by its id or its position from 0; -1 when the script has none such.
int TutorialStepIndex(const std::string& step) {
  if (!game::ConfigsManager::tutorial) return -1;
  const game::TutorialConfig& script = *game::ConfigsManager::tutorial;
  const bool number = !step.empty() && step.find_first_not_of("0123456789") == std::string::npos;
  if (number && step.size() < 6) {
    const int at = std::stoi(step);
    return at < static_cast<int>(script.steps.size()) ? at : -1;
  }
  return script.GetIndex(step);
}

// The level map over the battle, the level shown reached and the stars of --stars earned; an
// error text or "".
std::string OpenLevelMap(const ShowOptions& options) {
  game::GUIManager* ui = game::GUIManager::instance.Get();
  if (!ui || !game::GameData::Instance) return "no level map (--no-interface?)";
  game::GameData::Instance->level = options.level - 1;
  if (!game::Campaign::Instance) game::Campaign::Instance = std::make_unique<game::Campaign>();
  int level = 0;
  for (size_t at = 0; at < options.stars.size(); ++level) {
    const size_t end = std::min(options.stars.find(',', at), options.stars.size());
    const std::string one = options.stars.substr(at, end - at);
    if (one.size() != 1 || one[0] < '0' || one[0] > '3')
      return "--stars wants numbers 0 to 3: " + options.stars;
    game::Campaign::Instance->Improve(level, one[0] - '0', 0);
    at = end + 1;
  }
  return ui->CreatePopupOfClass(game::POPUP_LEVELS) ? "" : "no level map";
}

bool HasDisplay(const char* command, const ScreenOptions& screen) {
  return WindowPossible(command, screen.maxFrames, kNoDisplayHelp);
}

// Runs the runtime in a window as the options ask; the exit status.
int ShowInWindow(host::Runtime& runtime, const ScreenOptions& screen, const char* command, float fixedDt = 0,
                 frontend::WindowResult* out = nullptr) {
  frontend::WindowOptions wo = WindowFor(screen);
  wo.fixedDt = fixedDt;
  frontend::WindowResult result = frontend::RunWindow(runtime, wo);
  if (out) *out = result;
  if (result.opened) return 0;
  fmt::print(stderr, "{}: {}\n{}", command, result.error, kNoDisplayHelp);
  return 1;
}

}  // namespace

bool WindowPossible(const char* command, long maxFrames, const std::string& hint) {
  std::string why;
  if (frontend::DisplayAvailable(&why)) return true;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (maxFrames >= 0 && driver &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
    return true;
  fmt::print(stderr, "{}: no display ({}).\n{}", command, why, hint);
  return false;
}

frontend::WindowOptions WindowFor(const ScreenOptions& screen) {
  frontend::WindowOptions wo;
  wo.width = screen.width;
  wo.height = screen.height;
  wo.fullscreen = screen.fullscreen;
  wo.maxFrames = screen.maxFrames;
  wo.pauseInBackground = screen.maxFrames < 0;
  wo.renderer = screen.renderer;
  wo.sound = screen.maxFrames < 0;
  wo.appId = APP_ICON_NAME;
  wo.iconFile = AppIconFile(64);
  return wo;
}

namespace {

// The shot's own campaign record, as a player's first battle on the level finds it: a win
// shows the coins its stars earn. Gone with the shot.
class ShotCampaign {
 public:
  ShotCampaign() {
    if (game::Campaign::Instance) return;
    game::Campaign::Instance = std::make_unique<game::Campaign>();
    made_ = true;
  }
  ~ShotCampaign() {
    if (made_) game::Campaign::Instance.reset();
  }
  ShotCampaign(const ShotCampaign&) = delete;
  ShotCampaign& operator=(const ShotCampaign&) = delete;

 private:
  bool made_ = false;
};

}  // namespace

int RunShot(const ShowOptions& options, const ScreenOptions& screen) {
  game::UseLanguage(screen.language);
  ShotCampaign campaign;
  if (options.hint) {
    game::RequestHint(options.level - 1);
    // Lost often enough before: a loss now is the one that brings the offer.
    game::Campaign::Instance->levels[std::to_string(options.level - 1)].losses = game::kLossesBeforeHint - 1;
  }
  tools::BattleRunner runner(60, !options.noInterface);
  // The interface lays itself out for the screen it runs on: the picture's size.
  runner.Driver().SetScreenSize(screen.width, screen.height);
  // A new player meets the tutorial on the first level; one who got further has finished it.
  if (options.level > 1 && game::GameData::Instance) game::GameData::Instance->tutorial = 1 << 20;
  const int step = options.tutorialStep.empty() ? -1 : TutorialStepIndex(options.tutorialStep);
  if (!options.tutorialStep.empty() && step < 0) {
    fmt::print(stderr, "shot: the tutorial has no step \"{}\"\n", options.tutorialStep);
    return 2;
  }
  if (step >= 0 && game::GameData::Instance) game::GameData::Instance->tutorial = step;
  if (game::GameData::Instance) game::GameData::Instance->coin = options.coins;
  std::string error = Prepare(runner, options);
  if (!error.empty()) {
    fmt::print(stderr, "shot: {}\n", error);
    return 2;
  }
  // The runner went back to the head of the step's group as it started; the step itself now.
  if (game::TutorialManager* tutorial = game::TutorialManager::instance.Get(); step >= 0 && tutorial) {
    game::GameData::Instance->tutorial = step;
    tutorial->SetTutorialIndex(step);
  }
  if (options.highContrast) game::HighContrast::Set(runner.GetRuntime(), true);
  if (options.at >= 0) {
    game::GameManager::instance->StartGame();
    runner.Driver().RunFor(options.at);
  } else {
    runner.Driver().RunFor(1);  // the placed units have appeared
  }
  if (options.banner && !game::AdvertsShown()) {
    fmt::print(stderr, "shot: this build shows no adverts (--banner)\n");
    return 2;
  }
  if (options.banner) {
    // The strip the advert service opens once a banner has loaded.
    widgets::UIRoot* root = widgets::UIRoot::instance.Get();
    if (!root ||
        !runner.GetRuntime().Instantiate(ads::AdsConfig::Load().house.bannerTemplate, &root->Object())) {
      fmt::print(stderr, "shot: no advert banner (--no-interface?)\n");
      return 2;
    }
    runner.Driver().Step();
  }
  if (options.settingsPopup) {
    game::GUIManager* ui = game::GUIManager::instance.Get();
    if (!ui || !ui->CreatePopupOfClass(game::POPUP_SETTINGS)) {
      fmt::print(stderr, "shot: no settings popup (--no-interface?)\n");
      return 2;
    }
    runner.Driver().RunFor(0.5);  // faded in
  }
  if (options.keysPopup) {
    // The key table's names, as a window shows them.
    frontend::EventMapper::Publish(runner.GetRuntime().InputEvents().Bindings());
    game::GUIManager* ui = game::GUIManager::instance.Get();
    if (!ui || !ui->CreatePopupOfClass(game::POPUP_KEYS)) {
      fmt::print(stderr, "shot: no keys popup\n");
      return 2;
    }
    runner.Driver().RunFor(0.5);  // faded in
  }
  if (options.pausePopup) {
    game::GUIManager* ui = game::GUIManager::instance.Get();
    if (!ui || !ui->CreatePopupOfClass(game::POPUP_PAUSE)) {
      fmt::print(stderr, "shot: no pause menu\n");
      return 2;
    }
    runner.Driver().RunFor(0.5);  // faded in
  }
  if (!options.card.empty() || options.enemyCard) {
    game::GUIManager* ui = game::GUIManager::instance.Get();
    game::GameManager* gm = game::GameManager::instance.Get();
    game::Unit* enemy = nullptr;
    if (gm && options.enemyCard)
      for (game::Unit* u : gm->UnitsInScene())
        if (u->team == game::TeamEnum::Enemy) {
          enemy = u;
          break;
        }
    if (options.enemyCard && enemy) {
      game::GameManager::OnEnemyTapped.Raise(enemy);
    } else if (ui && !options.card.empty()) {
      if (!game::ConfigsManager::units().count(options.card)) {
        fmt::print(stderr, "shot: no unit type \"{}\"\n", options.card);
        return 2;
      }
      ui->CreatePopupOfClass(game::POPUP_UNIT_INFO, {game::PopupArg(options.card)});
    }
    if (!ui || ui->activedPopupCount == 0) {
      fmt::print(stderr, "shot: no unit card ({})\n",
                 options.enemyCard ? "the level has no enemy" : "no interface");
      return 2;
    }
    runner.Driver().RunFor(0.5);  // faded in
  }
  for (int i = 0; i < options.focusSteps; ++i) {
    runner.Driver().PressKey(host::Key::Next);
    runner.Driver().StepFrames(2);
  }
  if (options.levelsMap) {
    error = OpenLevelMap(options);
    if (!error.empty()) {
      fmt::print(stderr, "shot: {}\n", error);
      return 2;
    }
    runner.Driver().RunFor(0.5);  // faded in
  }
  if (!frontend::RenderToPng(runner.GetRuntime(), screen.width, screen.height, options.out, &error)) {
    fmt::print(stderr, "shot: {}\n", error);
    return 2;
  }
  fmt::print("{}: level {} at {:.2f} s of game time\n", options.out, options.level,
             runner.GetRuntime().GetTime().time);
  return 0;
}

int RunWatch(const ShowOptions& given, const ScreenOptions& screen) {
  ShowOptions options = given;
  std::string error;
  float fixedDt = 0;
  if (!options.replay.empty()) {
    std::optional<tools::Replay> replay = tools::LoadReplay(options.replay, error);
    if (replay) error = tools::ReplayMismatch(*replay);
    if (!error.empty()) {
      fmt::print(stderr, "watch: {}\n", error);
      return 2;
    }
    options.level = replay->level;
    options.army = replay->army;
    // Frames of the recorded length, paced in real time, so the window plays the same battle.
    fixedDt = static_cast<float>(1.0 / replay->fps);
  }
  // Bad input is told as such, display or not.
  tools::BattleRunner runner;
  error = Prepare(runner, options);
  if (!error.empty()) {
    fmt::print(stderr, "watch: {}\n", error);
    return 2;
  }
  if (!HasDisplay("watch", screen)) return 1;
  if (!options.noInterface) error = AddInterface(runner.GetRuntime(), screen.language);
  if (!error.empty()) {
    fmt::print(stderr, "watch: {}\n", error);
    return 2;
  }
  game::GameManager::instance->StartGame();
  return ShowInWindow(runner.GetRuntime(), screen, "watch", fixedDt);
}

int RunGame(const ShowOptions& options, const GlobalOptions& global) {
  if (!HasDisplay("skirmish", global.screen)) return 1;
  host::RuntimeOptions ro;
  // Sample armies are not the player's doing: with --autoplay their wins are kept out of the
  // player's progress unless a preference file is named.
  ro.prefsFile = global.prefs.empty() && options.autoplay ? ":memory:" : global.prefs;
  host::Runtime runtime(ro);
  ScreenOptions chosen = global.screen;
  UseSavedSettings(runtime, chosen);
  std::string error = game::StartGame(runtime);
  if (std::string dataError = game::CheckGameData(runtime); !dataError.empty()) error = dataError;
  if (!error.empty()) {
    // Said where a player looks: a game started from the menu has no terminal.
    fmt::print(stderr, "skirmish: {}\n", error);
    if (global.screen.maxFrames < 0) frontend::ShowErrorBox("Skirmish cannot start", error);
    return 2;
  }
  if (options.autoplay) runtime.CreateObject("DemoDirector")->AddComponent<DemoDirector>();
  frontend::WindowResult window;
  int status = ShowInWindow(runtime, chosen, "skirmish", 0, &window);
  if (window.opened) KeepWindowSettings(runtime, window.windowWidth, window.windowHeight, window.fullScreen);
  return status;
}

}  // namespace app
