// One fighter on the battlefield: its stats from its unit type, its looks (character model,
// weapon, horse, tint), and its own unit turn: picking a target, walking, attacking.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/TeamEnum.h"
#include "game/config/SkillType.h"
#include "game/config/UnitConfig.h"
#include "platform/host/Animator.h"
#include "platform/host/Behaviour.h"
#include "platform/host/CopyMap.h"
#include "platform/host/Event.h"
#include "platform/host/Math.h"
#include "platform/host/Templates.h"
#include "platform/host/Tween.h"

namespace game {

class Bullet;

class Unit : public host::Behaviour {
 public:
  static int idGenerator;  // the last id handed out; never reset during a run
  static constexpr const char* WEAPON_PATH_L =
      "root/pelvis/spine_01/spine_02/spine_03/clavicle_l/upperarm_l/lowerarm_l/hand_l/middle_01_l/"
      "middle_02_l";
  static constexpr const char* WEAPON_PATH_R =
      "root/pelvis/spine_01/spine_02/spine_03/clavicle_r/upperarm_r/lowerarm_r/hand_r/middle_01_r/"
      "middle_02_r";
  // Weapon bone per weapon: a sword in the right hand, a bow or a gun in the left.
  static constexpr std::array<const char*, 3> WEAPON_PATHS = {WEAPON_PATH_R, WEAPON_PATH_L, WEAPON_PATH_L};

  std::array<host::TemplateRef, 3> weaponsPref;
  host::TemplateRef horsePref;
  std::array<host::TemplateRef, 3> bulletPref;  // an empty entry: the weapon shoots nothing
  int id = 0;
  std::string unitName;
  int speed = 0;
  TeamEnum team = TeamEnum::Ally;
  int hp = 0;
  int maxHp = 0;
  int damage = 0;
  int range = 0;
  int column = 0;
  bool died = false;
  float moveSpeed = 2;

 private:
  std::vector<int> pathPoints;
  int moveIndex = 0;
  bool killedTarget = false;
  bool moving = false;

 public:
  bool hasTurn = false;
  host::Ref<host::SceneObject> visual;
  // A waiting unit sleeps (see SleepIfIdle): whoever sets this other than through the
  // controller's FindTargetForUnit calls Wake, so that it turns to face the new target.
  host::Ref<Unit> target;

 private:
  UnitConfig cfg;

 public:
  host::Ref<host::Animator> animator;

 private:
  host::Ref<host::Animator> horseAnimator;
  bool movingHor = false;
  float movingHorTime = 0;

 public:
  std::vector<host::Ref<host::TweenPosition>> moveHorTween;

 private:
  bool backWalk = false;

 public:
  host::Event<> OnHealthChanged;
  host::Event<> OnDied;

 private:
  host::Color color{0, 0, 0, 0};

 public:
  Unit() = default;
  // A copy takes the designer data (templates, unit type, team, column, stats, tint) and none of
  // the battle state: it gets a new id, reads its unit type and joins the battle on its first
  // frame. Its events start with no listeners.
  Unit(const Unit& other)
      : Behaviour(other),
        weaponsPref(other.weaponsPref),
        horsePref(other.horsePref),
        bulletPref(other.bulletPref),
        unitName(other.unitName),
        speed(other.speed),
        team(other.team),
        hp(other.hp),
        maxHp(other.maxHp),
        damage(other.damage),
        range(other.range),
        column(other.column),
        moveSpeed(other.moveSpeed),
        color(other.color) {}
  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<Unit>(*this); }
  // The copied character model becomes the copy's `visual` (so its first frame keeps it); the
  // copied weapon and horse go, so its first frame attaches its own as the original's did.
  void OnCopied(const host::Component& original, const host::CopyMap& copies) override;

  // ---- set-up and looks ----
  void LoadConfig();
  void LoadCharacterVisual(const std::string& character);
  void SetColor(host::Color c);
  bool HasSkill(SkillType type) const { return cfg.HasSkill(type); }
  // A unit bought this frame has not read its type yet; its price is known all the same.
  int GetCost() const;
  const UnitConfig& Config() const { return cfg; }
  host::Color Tint() const { return color; }
  bool ConfigLoaded() const { return configLoaded_; }

  // ---- the unit turn ----
  // Virtual so tests can stand in a turn of their own.
  virtual void BeginTurn();
  void EndTurn();
  bool IsRanger() const { return range > 0; }
  bool CanHitTarget() const;
  bool CanHitBack(const Unit& attacker) const;
  bool Hit(Unit& victim);
  void TakeDamage(int amount, Unit* attacker);
  Bullet* InitBullet(host::Vec3 pos, host::Vec3 targetPos);
  void Move(std::optional<std::vector<int>> path, bool walkBackwards);
  // True from BeginTurn until EndTurn: this unit's turn is in progress.
  bool InTurn() const { return inTurn_; }
  const std::vector<int>& PathPoints() const { return pathPoints; }
  int MoveIndex() const { return moveIndex; }
  bool Moving() const { return moving; }
  bool MovingHor() const { return movingHor; }
  bool KilledTarget() const { return killedTarget; }
  bool BackWalk() const { return backWalk; }
  host::Animator* HorseAnimator() const { return horseAnimator.Get(); }
  host::SceneObject* Weapon() const { return weapon_.Get(); }
  host::SceneObject* Horse() const { return horse_.Get(); }

  bool RunsWhileAuthoring() const override { return true; }

  // The public fields, by name, for the game-state lookup.
  template <class V>
  void describe(V& v) {
    v("weaponsPref", weaponsPref);
    v("horsePref", horsePref);
    v("bulletPref", bulletPref);
    v("idGenerator", records::Static<int>{idGenerator});
    v("id", id);
    v("unitName", unitName);
    v("speed", speed);
    v("team", team);
    v("hp", hp);
    v("maxHp", maxHp);
    v("damage", damage);
    v("range", range);
    v("column", column);
    v("died", died);
    v("moveSpeed", moveSpeed);
    v("hasTurn", hasTurn);
    v("visual", visual);
    v("target", target);
    v("animator", animator);
    v("moveHorTween", moveHorTween);
  }

 protected:
  void OnFirstFrame() override;
  void OnTick() override;
  bool TickWaits() const override;
  void OnDestroyed() override;

 private:
  void LoadWeapon();
  void LoadHorse();
  void OnMoveCompleted(bool reachTarget);
  void TickAuthoring();
  void TurnToward(host::Vec3 direction, float dt);
  // Whether the unit already faces `direction` closely enough that TurnToward leaves it.
  bool TurnSettled(host::Vec3 direction, float dt) const;
  // Whether it faces its target so: remembered while neither it nor the target moves or turns,
  // since a waiting unit asks every frame.
  bool FacesTarget(host::Vec3 self, float dt) const;
  float GetAttackAnimTime() const;
  float GetBulletSpeed() const;
  float GetBulletFlyTime(host::Vec3 targetPos) const;
  static float GetFlatDistance(host::Vec3 from, host::Vec3 to);
  host::Routine StartAttackTurn(host::Ref<Unit> victim);
  host::Routine PlayAttack(host::Ref<Unit> victim);
  host::Routine BonusAttack(host::Ref<Unit> climber);
  host::Routine BackFromBonusAttackPoint(float delay, float duration, host::Vec3 fromPos);
  void SetModelFlag(host::AnimatorParam param, bool value);
  // Sleeps when its next tick would change nothing, to be woken by what could change that.
  void SleepIfIdle();
  void ResetModelLocalPosition();

  bool configLoaded_ = false;
  bool inTurn_ = false;
  struct Facing {
    host::Vec3 targetAt, selfAt;
    host::Quat rotation;
  };
  mutable std::optional<Facing> facing_;  // the last settled facing
  host::Ref<host::SceneObject> weapon_;
  host::Ref<host::SceneObject> horse_;
};

}  // namespace game
