#include "app/Sandbox.h"

#include <fmt/core.h>

#include "app/GameSetup.h"
#include "app/Show.h"
#include "frontend/window/Offscreen.h"
#include "frontend/window/Window.h"
#include "game/battle/GameManager.h"
#include "game/config/GameData.h"
#include "game/hud/SandboxHud.h"
#include "platform/host/Runtime.h"

namespace app {
namespace {

constexpr float kFrameRate = 60;

std::vector<game::SandboxUnit> Side(const std::vector<ArmyEntry>& army, game::TeamEnum team) {
  std::vector<game::SandboxUnit> out;
  for (const ArmyEntry& e : army) out.push_back({e.type, e.column, team});
  return out;
}

std::vector<ArmyEntry> Entries(const std::vector<game::SandboxUnit>& army, game::TeamEnum team) {
  std::vector<ArmyEntry> out;
  for (const game::SandboxUnit& u : army)
    if (u.team == team) out.push_back({u.type, u.column});
  return out;
}

}  // namespace

std::optional<Replay> SandboxReplay(int level, const std::vector<game::SandboxUnit>& army,
                                    std::string& error) {
  Replay replay;
  replay.level = level;
  replay.army = ArmyText(Entries(army, game::TeamEnum::Ally));
  replay.enemies = ArmyText(Entries(army, game::TeamEnum::Enemy));
  replay.fps = kFrameRate;
  replay.fingerprint = ReplayFingerprint(replay, error);
  if (!error.empty()) return std::nullopt;
  return replay;
}

SandboxSession::SandboxSession(const SandboxOptions& options, const ScreenOptions& screen)
    : runner_(kFrameRate, true) {
  UseLanguage(screen.language);
  runner_.Driver().SetScreenSize(screen.width, screen.height);
  // As a player who has finished the tutorial: it never runs over a sandbox.
  if (game::GameData::Instance) game::GameData::Instance->tutorial = 1 << 20;
  std::vector<game::SandboxUnit> start;
  std::string error;
  start = Side(ParseArmy(options.army, error), game::TeamEnum::Ally);
  std::vector<game::SandboxUnit> enemies;
  if (error.empty() && options.enemies)
    enemies = Side(ParseArmy(*options.enemies, error), game::TeamEnum::Enemy);
  if (!error.empty()) {
    error_ = error;
    return;
  }
  LevelOffer offer = runner_.Offer(options.level);
  if (!offer.error.empty()) {
    error_ = offer.error;
    return;
  }
  host::Runtime& runtime = runner_.GetRuntime();
  host::SceneObject* gameScreen = runtime.Find("UIRoot/ScreenContainer/Game");
  host::Ref<host::SceneObject> bar = runtime.Instantiate("UI/SandboxBar", gameScreen);
  game::SandboxHud* hud = bar ? bar->GetComponent<game::SandboxHud>() : nullptr;
  if (!hud) {
    error_ = "the sandbox's interface (UI/SandboxBar) did not load";
    return;
  }
  hud->sceneIndex = options.level;
  const std::string file = options.replayFile;
  const int level = options.level;
  hud->saveReplay = [file, level](const std::vector<game::SandboxUnit>& army) {
    std::string why;
    std::optional<Replay> replay = SandboxReplay(level, army, why);
    if (!replay || !SaveReplay(*replay, file, why)) return why;
    return fmt::format("replay saved to {}", file);
  };
  if (options.enemySide) hud->SetSide(game::TeamEnum::Enemy);
  runner_.Driver().Step();  // the sandbox takes the level over: the level's enemies stand as placed
  if (!options.army.empty() || options.enemies) {
    std::vector<game::SandboxUnit> pair = start;
    if (!options.enemies) {
      for (const game::SandboxUnit& u : hud->Armies())
        if (u.team == game::TeamEnum::Enemy) pair.push_back(u);
    } else {
      pair.insert(pair.end(), enemies.begin(), enemies.end());
    }
    error_ = hud->SetArmies(pair);
  }
}

int RunSandbox(const SandboxOptions& options, const ScreenOptions& screen) {
  SandboxSession session(options, screen);
  if (!session.Error().empty()) {
    fmt::print(stderr, "sandbox: {}\n", session.Error());
    return 2;
  }
  if (options.out.empty() &&
      !WindowPossible(
          "sandbox", screen.maxFrames,
          fmt::format("Without a display, draw it offscreen: skirmish sandbox --level {} --out sandbox.png\n",
                      options.level)))
    return 1;
  if (!options.out.empty()) {
    if (options.at >= 0) {
      if (game::GameManager* gm = game::GameManager::instance.Get()) gm->StartGame();
      session.Driver().RunFor(options.at);
    } else {
      session.Driver().RunFor(1);  // the placed units have appeared
    }
    std::string error;
    if (!frontend::RenderToPng(session.GetRuntime(), screen.width, screen.height, options.out, &error)) {
      fmt::print(stderr, "sandbox: {}\n", error);
      return 2;
    }
    fmt::print("{}: sandbox on level {} at {:.2f} s of game time\n", options.out, options.level,
               session.GetRuntime().GetTime().time);
    return 0;
  }
  frontend::WindowOptions wo = WindowFor(screen);
  wo.title = "Skirmish sandbox";
  // Frames of one length, as a replay plays them, so the saved replay is the battle watched.
  wo.fixedDt = 1.0f / kFrameRate;
  frontend::WindowResult result = frontend::RunWindow(session.GetRuntime(), wo);
  if (result.opened) return 0;
  fmt::print(stderr, "sandbox: {}\n", result.error);
  return 1;
}

}  // namespace app
