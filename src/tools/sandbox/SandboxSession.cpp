/*
 * Brings a level up as a sandbox with its starting armies, and turns a pair of armies into a
 * replay. The constructor's order is fixed: parse the texts, load the level through Offer,
 * register the interface, create the bar, step one frame so the hud takes the level over, then
 * place the armies asked for. A stage that fails sets error_ and returns, so the later ones can
 * rely on it.
 */
#include "tools/sandbox/SandboxSession.h"

#include <fmt/core.h>

#include "game/boot/GameSetup.h"
#include "game/config/GameData.h"
#include "platform/host/ArithmeticFingerprint.h"
#include "platform/host/Runtime.h"
#include "tools/sandbox/SandboxHud.h"
#include "tools/sandbox/SandboxInterface.h"

namespace tools {
namespace {

std::vector<game::SandboxUnit> Side(const std::vector<ArmyEntry>& army, game::TeamEnum team) {
  std::vector<game::SandboxUnit> out;
  for (const ArmyEntry& e : army) out.push_back({e.type, e.column, team});
  return out;
}

// The entries carry no team; the caller keeps the sides apart by putting each list in its own text
// of the replay.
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
  replay.fps = kSandboxFrameRate;
  // Takes the replay itself, so the level, both armies and the frame rate are filled in first.
  // Success is judged by error alone, so callers hand it in empty.
  replay.fingerprint = ReplayFingerprint(replay, error);
  replay.arithmetic = host::ArithmeticFingerprint();
  if (!error.empty()) return std::nullopt;
  return replay;
}

SandboxSession::SandboxSession(const SandboxSetup& options, const SandboxScreen& screen)
    : runner_(kSandboxFrameRate, true) {
  game::UseLanguage(screen.language);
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
  if (widgets::TemplateReport report = game::RegisterSandboxInterface(runtime); !report.problems.empty()) {
    error_ = report.problems.front();
    return;
  }
  host::SceneObject* gameScreen = runtime.Find("UIRoot/ScreenContainer/Game");
  host::Ref<host::SceneObject> bar = runtime.Instantiate("UI/SandboxBar", gameScreen);
  game::SandboxHud* hud = bar ? bar->GetComponent<game::SandboxHud>() : nullptr;
  if (!hud) {
    error_ = "the sandbox's interface (UI/SandboxBar) did not load";
    return;
  }
  hud->sceneIndex = options.level;
  // Copied for the callback, which runs long after the constructor's options reference may be
  // gone.
  const std::string file = options.replayFile;
  const int level = options.level;
  hud->saveReplay = [file, level](const std::vector<game::SandboxUnit>& army) {
    std::string why;
    std::optional<Replay> replay = SandboxReplay(level, army, why);
    if (!replay || !SaveReplay(*replay, file, why)) return why;
    return fmt::format("replay saved to {}", file);
  };
  // The hud has no controller yet, so this only stores the side; Configure copies it to
  // placingTeam during the step below.
  if (options.enemySide) hud->SetSide(game::TeamEnum::Enemy);
  runner_.Driver().Step();  // the sandbox takes the level over: the level's enemies stand as placed
  // An enemies text that is present but empty counts too, since the level's enemies must then be
  // removed. With neither text given, the placement made during the step stands.
  if (!options.army.empty() || options.enemies) {
    std::vector<game::SandboxUnit> pair = start;
    // With one archer as the army and no enemies text, the pair is that archer plus the level's
    // enemies, which Armies() knows only after the step above. With an empty enemies text it is
    // the archer alone.
    if (!options.enemies) {
      for (const game::SandboxUnit& u : hud->Armies())
        if (u.team == game::TeamEnum::Enemy) pair.push_back(u);
    } else {
      pair.insert(pair.end(), enemies.begin(), enemies.end());
    }
    error_ = hud->SetArmies(pair);
  }
}

}  // namespace tools
