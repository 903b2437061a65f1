/*
 * Carries a unit from set-up through its turns to its death. On its first frame it takes its stats
 * and model from the configuration, and an enemy also blocks its column. In a turn the controller
 * picks the target, then the unit strikes if it is in range or walks towards it, and EndTurn hands
 * control back. Damage is reported to the controller, which drops a dead unit at once, while its
 * object stays two seconds longer. The weapon type doubles as the index into the per-weapon
 * tables.
 */
#include "game/units/Unit.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "game/battle/BattleCourse.h"
#include "game/battle/GameManager.h"
#include "game/config/ConfigsManager.h"
#include "game/map/HexagonMap.h"
#include "game/units/Bullet.h"
#include "game/units/CharacterArt.h"
#include "game/units/UnitMarks.h"
#include "platform/host/Log.h"
#include "platform/host/MeshRenderer.h"
#include "platform/host/Runtime.h"

namespace game {

int Unit::idGenerator = 0;
host::Event<Unit*> BattleCourse::OnTurnBegan;
host::Event<Unit*, Unit*, int> BattleCourse::OnHit;

namespace {

// The controller that answers this unit: the level's, or (while a level is authored and no
// controller runs) the one above the unit.
GameManager* Controller(const host::SceneObject& unitObject) {
  if (GameManager* gm = GameManager::instance.Get()) return gm;
  return unitObject.GetComponentInParent<GameManager>();
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------

void Unit::OnFirstFrame() {
  // Taken before LoadConfig, whose error message names the unit by it.
  id = ++idGenerator;
  moveHorTween.clear();
  for (auto* tw : Object().GetComponents<host::TweenPosition>()) moveHorTween.emplace_back(tw);
  LoadConfig();
  // A unit of unknown type stops here: it blocks no column and plays no spawn animation.
  if (!configLoaded_) return;
  GameManager* gm = Controller(Object());
  if (team == TeamEnum::Enemy && gm && gm->map) {
    column = gm->map->GetTileIndexByPosition(Object().Position());
    gm->AddMapBlock(column);
  }
  if (animator) animator->SetTrigger("spawn");
}

// The copied references are mapped to the copy's own children. Its weapon and horse are destroyed
// because LoadConfig creates them afresh on the copy's first frame, and it would otherwise carry
// two of each.
void Unit::OnCopied(const host::Component& original, const host::CopyMap& copies) {
  const auto& from = static_cast<const Unit&>(original);
  visual = copies.Map(from.visual);
  animator = copies.Map(from.animator);
  for (host::SceneObject* part : {copies.Map(from.weapon_).Get(), copies.Map(from.horse_).Get()})
    if (part) GetRuntime().DestroyImmediate(*part);
}

void Unit::LoadConfig() {
  Wake();
  auto it = ConfigsManager::units().find(unitName);
  if (it == ConfigsManager::units().end()) {
    GameManager* gm = Controller(Object());
    host::Log::Error(fmt::format("unit {} \"{}\" in level {}: no unit type \"{}\" in the unit configuration",
                                 id, Object().Name(), gm ? gm->Level() + 1 : GetRuntime().ActiveSceneIndex(),
                                 unitName));
    return;
  }
  cfg = it->second;
  damage = cfg.damage;
  range = cfg.range;
  speed = cfg.speed;
  hp = maxHp = cfg.hp;
  configLoaded_ = true;
  LoadCharacterVisual(cfg.character);
  // Has to follow LoadCharacterVisual, which may replace the model and with it the animator.
  if (animator) animator->SetInteger("weapon", static_cast<int>(cfg.weapon));
}

// Answers before the first frame too, by looking the type up directly; an unknown type costs 0.
int Unit::GetCost() const {
  if (configLoaded_) return cfg.cost;
  auto it = ConfigsManager::units().find(unitName);
  return it == ConfigsManager::units().end() ? 0 : it->second.cost;
}

void Unit::LoadCharacterVisual(const std::string& character) {
  Wake();
  // The model's object is named after its character below, and that name is how a repeated call
  // recognises the right model and keeps it.
  if (!visual || visual->Name() != character) {
    if (visual) GetRuntime().DestroyImmediate(*visual);
    visual = GetRuntime().Instantiate("Characters/" + character, &Object());
    animator.Reset();
    if (!visual) {
      host::Log::Error(fmt::format("unit {}: no character model \"Characters/{}\"", unitName, character));
    } else {
      visual->SetName(character);
      visual->SetLocalPosition({});
      animator = host::Ref<host::Animator>(visual->GetComponentInChildren<host::Animator>(true));
      // The side shows on the figure too, under the tint, as its look says where.
      PaintTeamParts(*visual, TeamColor(*this));
      SetColor(color);
    }
  }
  // Outside play only the bare figure is built, without weapon or horse.
  if (GetRuntime().IsPlaying()) {
    LoadWeapon();
    if (HasSkill(SkillType::Cavalry)) LoadHorse();
  }
}

void Unit::LoadWeapon() {
  if (!visual) return;
  auto w = static_cast<size_t>(cfg.weapon);
  host::SceneObject* bone = visual->FindChild(WEAPON_PATHS[w]);
  if (!bone || weaponsPref[w].Empty()) return;
  weapon_ = GetRuntime().Instantiate(weaponsPref[w].path, bone);
}

void Unit::LoadHorse() {
  if (horsePref.Empty()) return;
  horse_ = GetRuntime().Instantiate(horsePref.path, &Object());
  if (horse_) horseAnimator = host::Ref<host::Animator>(horse_->GetComponentInChildren<host::Animator>(true));
}

void Unit::SetColor(host::Color c) {
  if (!GetRuntime().IsPlaying()) return;
  // Stored even when there is no animator yet, so that LoadCharacterVisual can apply it to the
  // next model.
  color = c;
  if (!animator) return;
  if (auto* skin = animator->Object().GetComponentInChildren<host::SkinnedMeshRenderer>(true))
    skin->SetColor(c);
}

// ---- the unit turn --------------------------------------------------------------------------

void Unit::BeginTurn() {
  Wake();
  inTurn_ = true;
  GameManager* gm = GameManager::instance.Get();
  gm->FindTargetForUnit(*this, 1000);
  BattleCourse::OnTurnBegan.Raise(this);
  // Listeners have already heard of the turn by now, even if it ends at once for want of a target.
  if (!target) {
    EndTurn();
    return;
  }
  hasTurn = false;
  killedTarget = false;
  moving = false;
  moveIndex = 0;
  // With the target already in range the move counts as completed and no path is looked for.
  if (CanHitTarget())
    OnMoveCompleted(true);
  else
    Move(gm->map->FindPath(column, target->column), false);
}

void Unit::EndTurn() {
  // Cleared before the manager is called, so if the unit is destroyed during that call,
  // OnDestroyed does not end the turn a second time.
  inTurn_ = false;
  if (GameManager* gm = GameManager::instance.Get()) gm->OnUnitEndTurn(*this);
}

bool Unit::CanHitTarget() const {
  const Unit* t = target.Get();
  GameManager* gm = GameManager::instance.Get();
  if (!t || !gm) return false;
  // Range counts columns: 0 reaches only the unit's own column, and 2 reaches a target two columns
  // away but not three.
  return range >= gm->map->GetColumnDistance(t->column, column);
}

bool Unit::CanHitBack(const Unit& attacker) const {
  return (range <= 0 || HasSkill(SkillType::NoMeelePenalty)) && attacker.column == column;
}

bool Unit::Hit(Unit& victim) {
  // Handlers run by the damage may destroy the victim, so this reference is tested before `victim`
  // is read again below. The result is true only for a survivor, and not when both sides are
  // melee.
  host::Ref<Unit> v(&victim);
  BattleCourse::OnHit.Raise(this, &victim, damage);
  victim.TakeDamage(damage, this);
  if (GameManager* gm = GameManager::instance.Get()) gm->UnitTakeDamage(victim, damage);
  if (!v || victim.died) return false;
  if (range <= 0 && victim.range <= 0) return false;  // melee against melee: no hit reaction
  if (victim.animator) victim.animator->SetTrigger("hit");
  return true;
}

void Unit::TakeDamage(int amount, Unit* /*attacker*/) {
  // Takes off no more than is left, so hp stops at 0: a hit of 10 on 3 hp removes 3.
  hp -= std::min(hp, amount);
  // A unit already dead is not announced dead again.
  if (hp <= 0 && !died) {
    if (animator) animator->SetTrigger("die");
    // Set before the event and the manager's call, so whoever they reach already sees the unit as
    // dead. The delay on the destruction leaves time for the death animation.
    died = true;
    GetRuntime().Destroy(Object(), 2);
    OnDied.Raise();
    if (GameManager* gm = GameManager::instance.Get()) gm->RemoveUnit(*this);
  }
  OnHealthChanged.Raise();
}

float Unit::GetAttackAnimTime() const {
  const auto& combat = ConfigsManager::combat;
  auto w = static_cast<size_t>(cfg.weapon);
  // Without a combat configuration, or with a table too short for this weapon, half a second is
  // used.
  return combat && w < combat->attackAnimTime.size() ? combat->attackAnimTime[w] : 0.5f;
}

float Unit::GetBulletSpeed() const {
  const auto& combat = ConfigsManager::combat;
  auto w = static_cast<size_t>(cfg.weapon);
  return combat && w < combat->bulletSpeed.size() ? combat->bulletSpeed[w] : 20.0f;
}

float Unit::GetBulletFlyTime(host::Vec3 targetPos) const {
  if (cfg.weapon == WeaponType::Sword) return 0;
  float s = GetBulletSpeed();
  // A distance of 10 at speed 20 gives 0.5 seconds. A speed of 0 gives 0 instead of a division by
  // zero.
  return s > 0 ? host::Distance(Object().Position(), targetPos) / s : 0;
}

Bullet* Unit::InitBullet(host::Vec3 pos, host::Vec3 targetPos) {
  const host::TemplateRef& pref = bulletPref[static_cast<size_t>(cfg.weapon)];
  if (pref.Empty()) return nullptr;
  auto obj = GetRuntime().Instantiate(pref.path, nullptr);
  if (!obj) return nullptr;
  auto* bullet = obj->GetComponent<Bullet>();
  obj->SetPosition(pos);
  obj->LookAt(targetPos);
  if (!bullet) return nullptr;
  bullet->speed = GetBulletSpeed();
  bullet->liveTime = GetBulletFlyTime(targetPos);
  return bullet;
}

void Unit::OnDestroyed() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  // Removed while its own turn still runs (killed on the way, its walk cut short): the turn
  // must still end, once.
  if (inTurn_) EndTurn();
  // Comes after EndTurn, so the manager still knows the unit while it closes the turn.
  gm->ForgetUnit(*this);
}

}  // namespace game
