#include "game/hud/BattleSounds.h"

#include "game/battle/BattleCourse.h"
#include "game/battle/GameManager.h"
#include "game/units/Unit.h"
#include "platform/host/Audio.h"
#include "platform/host/Runtime.h"

namespace game {

namespace {
bool BattleRuns() {
  GameManager* gm = GameManager::instance.Get();
  return gm && gm->Started();
}
}  // namespace

void BattleSounds::OnEnabled() {
  // Units a level starts with are announced too; only the player's own placements are heard.
  spawned_ = host::Subscription<Unit*>(GameManager::OnUnitSpawned, [this](Unit* u) {
    if (u && u->team == TeamEnum::Ally && !BattleRuns()) Cue(placeSound);
  });
  // A recall during placement is silent; in the battle a unit leaves the field when it falls.
  despawned_ = host::Subscription<Unit*>(GameManager::OnUnitDespawned, [this](Unit*) {
    if (BattleRuns()) Cue(deathSound);
  });
  started_ = host::Subscription<>(GameManager::OnGameStarted, [this] { Cue(startSound); });
  hit_ = host::Subscription<Unit*, Unit*, int>(BattleCourse::OnHit, [this](Unit* attacker, Unit*, int) {
    if (!attacker) return;
    const auto weapon = static_cast<size_t>(attacker->Config().weapon);
    if (weapon < hitSounds.size()) Cue(hitSounds[weapon]);
  });
}

void BattleSounds::OnDisabled() {
  spawned_ = {};
  despawned_ = {};
  started_ = {};
  hit_ = {};
}

void BattleSounds::Cue(const std::string& path) {
  if (path.empty()) return;
  const double now = GetRuntime().GetTime().unscaledTime;
  Heard* oldest = &heard_[0];
  for (Heard& h : heard_) {
    if (h.path == path) {
      if (now - h.at < minGap) return;
      oldest = &h;
      break;
    }
    if (h.at < oldest->at) oldest = &h;
  }
  *oldest = {path, now};
  host::Audio::Play(path);
}

}  // namespace game
