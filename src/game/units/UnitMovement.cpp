// A unit's walk along its path: steps from column to column, climbs and drops between heights,
// stops in range, turns toward its target, and drives the model's motion flags.
#include <fmt/core.h>

#include <algorithm>
#include <cstring>

#include "game/battle/GameManager.h"
#include "game/map/HexagonMap.h"
#include "game/units/Unit.h"
#include "platform/host/Log.h"
#include "platform/host/Runtime.h"

namespace game {

namespace {
const host::AnimatorParam MOVING("moving"), CLIMBING("climbing"), BACKWALK("backwalk"), JUMP("jump");

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// cos(0.05°): closer to its direction than this, a turning unit has arrived.
constexpr float FACING_SETTLED = 0.99999962f;

// The unit direction of v's ground part: walking steps are this long whatever the heights.
host::Vec3 FlatDir(host::Vec3 v) {
  return host::Vec3{v.x, 0, v.z}.Normalized();
}
// The ground part of v's unit direction: shorter than 1 when v points up or down. Facing blends
// and the forward push of a drop use it, so both weaken with the height between the points.
host::Vec3 FlatPart(host::Vec3 v) {
  host::Vec3 u = v.Normalized();
  return {u.x, 0, u.z};
}
}  // namespace

float Unit::GetFlatDistance(host::Vec3 from, host::Vec3 to) {
  float dz = from.z - to.z, dx = from.x - to.x;
  return std::sqrt(dz * dz + dx * dx);
}

void Unit::Move(std::optional<std::vector<int>> path, bool walkBackwards) {
  Wake();
  if (!path) {
    host::Log::Info(fmt::format("no path {} {}", id, unitName));
    EndTurn();
    return;
  }
  // Nowhere to go (a withdrawal to the column it holds): the walk is over before it began.
  if (path->empty()) {
    moving = false;
    OnMoveCompleted(false);
    return;
  }
  pathPoints = std::move(*path);
  moveIndex = 0;
  moving = true;
  backWalk = walkBackwards;
}

bool Unit::TurnSettled(host::Vec3 direction, float /*dt*/) const {
  if (direction.SqrLength() == 0) return true;
  return host::Dot(Object().Forward(), direction.Normalized()) >= FACING_SETTLED;
}

bool Unit::FacesTarget(host::Vec3 self, float dt) const {
  const host::Vec3 at = target->Object().Position();
  const host::Quat rotation = Object().Rotation();
  // The answer depends on these three alone.
  if (facing_ && SameBits(facing_->targetAt, at) && SameBits(facing_->selfAt, self) &&
      SameBits(facing_->rotation, rotation))
    return true;
  if (!TurnSettled(FlatPart(at - self), dt)) return false;
  facing_ = Facing{at, self, rotation};
  return true;
}

void Unit::TurnToward(host::Vec3 direction, float dt) {
  // Turning by a fraction of what is left would never end, and rounding keeps the last steps
  // from settling; within a twentieth of a degree the unit faces its way and stops turning.
  if (TurnSettled(direction, dt)) return;
  const float f = std::min(dt * 10.0f, 1.0f);
  host::SceneObject& self = Object();
  self.SetForward(host::Lerp(self.Forward(), direction, f));
}

void Unit::ResetModelLocalPosition() {
  if (host::SceneObject* v = visual.Get()) v->SetLocalPosition({});
}

void Unit::SetModelFlag(host::AnimatorParam param, bool value) {
  Wake();  // the flag may be one its tick keeps
  if (host::Animator* a = animator.Get()) a->SetBool(param, value);
}

void Unit::SleepIfIdle() {
  if (!TickWaits()) return;
  // Until its turn, a routine of its own or a call that changes what its tick looks at, only
  // its own move or its target's can give the tick something to do.
  Sleep();
  WakeOnMove(Object());
  if (Unit* t = target.Get()) WakeOnMove(t->Object());
}

void Unit::OnTick() {
  if (!GetRuntime().IsPlaying()) {
    TickAuthoring();
    return;
  }
  if (!configLoaded_) return;
  GameManager* gm = GameManager::instance.Get();
  if (!gm || !gm->map) return;
  const float dt = GetRuntime().GetTime().deltaTime;
  host::SceneObject& self = Object();
  host::Vec3 P = self.Position();
  const host::TweenPosition* dash = moveHorTween.size() > 2 ? moveHorTween[2].Get() : nullptr;
  const bool dashing = dash && dash->Running();

  if (!moving) {
    if (Unit* t = target.Get(); t && !dashing && !FacesTarget(P, dt))
      TurnToward(FlatPart(t->Object().Position() - P), dt);
  } else {
    const int n = pathPoints[static_cast<size_t>(moveIndex)];
    const host::Vec3 N = gm->GetUnitPosition(n);
    const host::Vec3 C = gm->GetUnitPosition(column);

    if (P.y != N.y) {
      const float V = GetFlatDistance(P, C);
      if (V == 0 && target && target->column == n && N.y > C.y)
        StartRoutine(target->BonusAttack(host::Ref<Unit>(this)));
      if (V >= 0.5f * gm->map->tileSize) {
        host::TweenPosition* T = moveHorTween.size() > 1 ? moveHorTween[N.y > C.y ? 0 : 1].Get() : nullptr;
        const float duration = T ? T->duration : 0;
        if (!movingHor) {
          movingHor = true;
          movingHorTime = duration;
          if (T) {
            T->from = P;
            T->to = {P.x, N.y, P.z};
          }
          if (N.y <= C.y) {
            if (T) T->to += FlatPart(N - P) * 0.8f;
            if (animator) animator->SetTrigger(JUMP);
          }
        }
        movingHorTime -= dt;
        if (T) T->Sample(duration > 0 ? 1 - movingHorTime / duration : 1);
        if (movingHorTime <= 0) {
          movingHor = false;
          movingHorTime = 0;
          host::Vec3 p = self.Position();
          self.SetPosition({p.x, N.y, p.z});
          ResetModelLocalPosition();
        }
        SetModelFlag(CLIMBING, N.y > C.y);
        return;
      }
    }

    SetModelFlag(CLIMBING, false);
    const float U = GetFlatDistance(N, P);
    const float arrival = target && target->column == n ? 1.0f : 0.1f;
    if (U < arrival) {
      gm->RemoveMapBlock(column);
      column = n;
      gm->AddMapBlock(column);
      ++moveIndex;
      if (CanHitTarget()) {
        moving = false;
        if (range <= 0 || HasSkill(SkillType::RunAndHit)) {
          OnMoveCompleted(true);
        } else {
          self.SetPosition(gm->GetUnitPosition(column));
          OnMoveCompleted(false);
        }
        return;
      }
      if (!(moveIndex < static_cast<int>(pathPoints.size()) && moveIndex < speed)) {
        moving = false;
        self.SetPosition(gm->GetUnitPosition(column));
        OnMoveCompleted(false);
        return;
      }
    } else {
      self.SetPosition(P + FlatDir(N - P) * dt * moveSpeed);
      TurnToward(FlatPart(N - self.Position()), dt);
    }
    if (visual) visual->SetLocalRotation(host::Quat::Identity());
  }

  ResetModelLocalPosition();
  const bool f = moving || dashing;
  if (host::Animator* a = animator.Get()) {
    a->SetBool(MOVING, f);
    a->SetBool(BACKWALK, backWalk);
  }
  if (host::Animator* horse = horseAnimator.Get()) horse->SetBool(MOVING, f);
  if (!f) SleepIfIdle();
}

// OnTick's idle path, asked whether each of its writes would store what is already there.
bool Unit::TickWaits() const {
  if (!GetRuntime().IsPlaying()) return false;
  if (!configLoaded_) return true;
  GameManager* gm = GameManager::instance.Get();
  if (!gm || !gm->map) return true;
  if (moving) return false;
  if (const host::TweenPosition* dash = moveHorTween.size() > 2 ? moveHorTween[2].Get() : nullptr;
      dash && dash->Running())
    return false;
  const float dt = GetRuntime().GetTime().deltaTime;
  if (target.Get() && !FacesTarget(Object().Position(), dt)) return false;
  if (const host::SceneObject* v = visual.Get(); v && !SameBits(v->LocalPosition(), host::Vec3{}))
    return false;
  if (const host::Animator* a = animator.Get(); a && (a->GetBool(MOVING) || a->GetBool(BACKWALK) != backWalk))
    return false;
  const host::Animator* horse = horseAnimator.Get();
  return !(horse && horse->GetBool(MOVING));
}

void Unit::TickAuthoring() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) gm = Object().GetComponentInParent<GameManager>();
  if (!gm || !gm->map) return;
  int c = gm->map->GetTileIndexByPosition(Object().Position());
  if (gm->map->GetColumAt(c))
    Object().SetPosition(gm->GetColumnPosition(c) + host::Vec3{0, GameManager::UNIT_POS_Y, 0});
}

void Unit::OnMoveCompleted(bool reachTarget) {
  if (reachTarget) {
    if (!died)
      StartRoutine(StartAttackTurn(target));
    else
      EndTurn();
    return;
  }
  GameManager* gm = GameManager::instance.Get();
  if (!died && killedTarget && HasSkill(SkillType::Cavalry) && gm) {
    gm->FindTargetForUnit(*this, 1);
    if (target) {
      Move(gm->map->FindPath(column, target->column), false);
      return;
    }
  }
  EndTurn();
}

host::Routine Unit::BackFromBonusAttackPoint(float delay, float duration, host::Vec3 fromPos) {
  host::Ref<Unit> self(this);
  host::Vec3 facing = Object().Forward();
  co_await host::Seconds(delay);
  if (!self) co_return;
  Wake();
  if (moveHorTween.size() > 2 && moveHorTween[2]) moveHorTween[2]->PlayReverse();
  TurnToward(FlatDir(fromPos - Object().Position()), 1);
  co_await host::Seconds(duration);
  if (!self) co_return;
  Wake();
  Object().SetForward(facing);
  SetModelFlag(MOVING, false);
}

}  // namespace game
