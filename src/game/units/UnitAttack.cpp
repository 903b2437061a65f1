// A unit's attacks: the exchange with its counterattack, one blow or shot, and the free strike
// of a higher-standing unit at a unit climbing up to it.
#include "game/battle/GameManager.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "platform/host/Runtime.h"

namespace game {
namespace {
const host::AnimatorParam MOVING("moving"), ATTACK("attack");
}  // namespace

// Each call is one exchange. While both fighters live, a unit with range 0 or less calls itself
// for the next; the last call ends the turn, directly or through Move.
host::Routine Unit::StartAttackTurn(host::Ref<Unit> victim) {
  host::Ref<Unit> self(this);
  if (!victim) {
    EndTurn();
    co_return;
  }
  // The counterattack runs beside the attack, on the attacker's object.
  if (victim->CanHitBack(*this)) StartRoutine(victim->PlayAttack(self));
  co_await PlayAttack(victim);
  if (!self) co_return;
  // A victim that is gone counts as killed. OnMoveCompleted reads this flag to let Cavalry look
  // for another target.
  if (!victim || victim->died) killedTarget = true;
  if (victim && !victim->died && !died && range <= 0) {
    co_await StartAttackTurn(victim);
    co_return;
  }
  co_await host::EndOfFrame();
  if (!self) co_return;
  GameManager* gm = GameManager::instance.Get();
  if (died || !gm) {
    EndTurn();
    co_return;
  }
  if (range <= 0) {
    target.Reset();
    // The one-column path walks the unit back to its own tile's centre from where it fought. The
    // turn stays open until that walk completes.
    Move(std::vector<int>{column}, false);
    co_return;
  }
  // moveIndex counts the columns reached on the path, so 0 means no step was taken along it.
  if (HasSkill(SkillType::HitAndRun) && moveIndex == 0 && gm->HasEnemyAround(*this, 1)) {
    Move(gm->map->FindPath(column, gm->GetSafestPosition(*this)), false);
    co_return;
  }
  EndTurn();
}

// Damage is timed by the waits, not by the bullet arriving: wind-up, flight, then Hit. If either
// unit is gone after a wait, the rest is dropped.
host::Routine Unit::PlayAttack(host::Ref<Unit> victim) {
  host::Ref<Unit> self(this);
  Wake();  // a new target to face
  target = victim;
  if (visual) visual->SetLocalRotation(host::Quat::Identity());
  if (animator) animator->SetTrigger(ATTACK);
  co_await host::Seconds(GetAttackAnimTime());
  if (!self || !victim) co_return;

  host::Vec3 release = Object().Position();
  if (visual)
    if (host::SceneObject* bone = visual->FindChild(WEAPON_PATHS[static_cast<size_t>(cfg.weapon)]))
      release = bone->Position();
  InitBullet(release, victim->Object().Position() + host::Vec3{0, 1, 0});
  co_await host::Seconds(GetBulletFlyTime(victim->Object().Position()));
  if (!self || !victim) co_return;

  Hit(*victim);
  if (HasSkill(SkillType::AOE))
    if (GameManager* gm = GameManager::instance.Get()) {
      // Refs are gathered before the first blow, so a unit that vanishes during the hits is
      // skipped, not dereferenced.
      std::vector<host::Ref<Unit>> around;
      for (Unit* u : gm->GetAllUnitsAround(*victim, 1)) around.emplace_back(u);
      for (auto& u : around)
        if (u && u->team != team) Hit(*u);
    }
  co_await host::Seconds(1);
}

host::Routine Unit::BonusAttack(host::Ref<Unit> climber) {
  host::Ref<Unit> self(this);
  if (!climber) co_return;
  Wake();
  target = climber;
  SetModelFlag(MOVING, true);
  host::Vec3 d = climber->Object().Position() - Object().Position();
  d.y = 0;
  Object().SetForward(d);
  host::Vec3 fromPos = Object().Position();
  float dashTime = 0;
  if (range <= 0) {
    // Two units at 1.1 times walking speed: moveSpeed 2 gives 2 / 2.2, about 0.91 seconds.
    dashTime = 2 / (moveSpeed * 1.1f);
    if (moveHorTween.size() > 2 && moveHorTween[2]) {
      host::TweenPosition& dash = *moveHorTween[2];
      dash.from = Object().Position();
      dash.to = fromPos + d.Normalized() * 2;
      dash.duration = dashTime;
      dash.Sample(0);
      dash.PlayForward();
    }
    co_await host::Seconds(dashTime);
  } else {
    GameManager* gm = GameManager::instance.Get();
    float tile = gm && gm->map ? gm->map->tileSize : 1;
    // Half a tile at the climber's speed is where its tick starts the climb, so the shot begins
    // about then.
    co_await host::Seconds(0.5f * tile / climber->moveSpeed);
  }
  if (!self) co_return;
  // Only a dash sets dashTime. Its return runs beside the attack and clears MOVING itself once the
  // unit is back.
  if (dashTime > 0)
    StartRoutine(BackFromBonusAttackPoint(GetAttackAnimTime() + 0.5f, dashTime, fromPos));
  else
    SetModelFlag(MOVING, false);
  co_await PlayAttack(climber);
}

}  // namespace game
