// Character motions. Angles are in degrees; shifts are fractions of the hip height so figures of
// any size move alike.
#include <cmath>

#include "frontend/figures/MotionCurves.h"
#include "frontend/figures/Motions.h"

namespace frontend {
namespace {

using curves::Keys;
using curves::Pitch;
using curves::Roll;
using curves::Yaw;
using host::Quat;

// What every motion works on. Set replaces a bone's rotation and Turn adds to it, so a motion that
// Sets a bone drops what earlier ones gave it, and the order of calls in PoseCharacter matters.
struct Ctx {
  const host::Animator& a;
  double now;
  float phase;
  float h;
  Pose& p;

  // u in [0, 1) while the trigger's motion plays, else negative.
  float Playing(std::string_view trigger, float seconds) const {
    double since = SinceTrigger(a, trigger, now);
    // The end is exclusive: a motion of 0.5 s gives u = 0.5 after 0.25 s and -1 from 0.5 s on,
    // which leaves the base pose alone again.
    if (since < 0 || since >= seconds) return -1;
    return static_cast<float>(since / seconds);
  }
  void Set(Bone b, Quat q) { p[b].rotation = q; }
  // Adds a turn on top of what the bone already has, in its parent's frame.
  void Turn(Bone b, Quat q) { p[b].rotation = q * p[b].rotation; }
};

void Fall(Ctx& c, float u) {
  // Accelerates into the ground, then a small settle.
  float e = u < 0.8f ? (u / 0.8f) * (u / 0.8f) : 1 - 0.05f * std::sin((u - 0.8f) / 0.2f * 3.14159f);
  // At u = 0.4, e is 0.25 and the body has tipped 22 degrees; at 0.8 it reaches 88, lifts back to
  // 83.6 at 0.9 and lies at 88 again at the end.
  c.Set(Bone::Root, Pitch(-88 * e));
  c.p[Bone::Root].offset = {0, 0.14f * c.h * e, 0};
  c.Set(Bone::Spine1, Pitch(-8 * e));
  c.Set(Bone::Head, Pitch(-18 * e));
  c.Set(Bone::UpperArmL, Roll(-75 * e) * Pitch(-20 * e));
  c.Set(Bone::UpperArmR, Roll(75 * e) * Pitch(-20 * e));
  c.Set(Bone::LowerArmL, Pitch(-20 * e));
  c.Set(Bone::LowerArmR, Pitch(-20 * e));
  c.Set(Bone::ThighL, Roll(-10 * e) * Pitch(-15 * e));
  c.Set(Bone::ThighR, Roll(12 * e));
  c.Set(Bone::CalfL, Pitch(25 * e));
}

void Idle(Ctx& c) {
  // One breath takes about 3.3 s; `phase` shifts the cycle, so figures given different phases do
  // not breathe in step.
  float b = std::sin(curves::kTau * 0.3f * static_cast<float>(c.now) + c.phase);
  c.Set(Bone::Spine2, Pitch(1.5f * b));
  c.Set(Bone::Head, Pitch(-1.2f * b));
  c.Set(Bone::UpperArmL, Roll(-5 - 1.5f * b));
  c.Set(Bone::UpperArmR, Roll(5 + 1.5f * b));
  c.Set(Bone::LowerArmL, Pitch(-10));
  c.Set(Bone::LowerArmR, Pitch(-10));
  c.p[Bone::Pelvis].offset = {0, 0.006f * c.h * b, 0};
}

void Walk(Ctx& c, bool backward) {
  float dir = backward ? -1.0f : 1.0f;
  // Walking backward runs the same cycle with time reversed; `phase` keeps its sign.
  float w = dir * curves::kTau * motion::kWalkCyclesPerSecond * static_cast<float>(c.now) + c.phase;
  float s = std::sin(w), k = std::cos(w);
  c.Set(Bone::ThighL, Pitch(-28 * s));
  c.Set(Bone::ThighR, Pitch(28 * s));
  // The knee bends while the leg swings through in the walking direction.
  c.Set(Bone::CalfL, Pitch(8 + 38 * std::max(0.0f, k)));
  // The right leg is half a cycle behind: at k = 1 the left knee is bent 46 degrees and the right
  // one 8, at k = -1 the other way round.
  c.Set(Bone::CalfR, Pitch(8 + 38 * std::max(0.0f, -k)));
  c.Set(Bone::UpperArmL, Roll(-5) * Pitch(24 * s));
  c.Set(Bone::UpperArmR, Roll(5) * Pitch(-24 * s));
  c.Set(Bone::LowerArmL, Pitch(-20));
  c.Set(Bone::LowerArmR, Pitch(-20));
  c.Set(Bone::Spine1, Pitch(backward ? -3 : 5));
  c.Set(Bone::Spine2, Yaw(6 * s));
  // The hips are highest as the legs pass each other (s = 0) and 0.045 hip heights lower at full
  // stride (k = 0), so they bob twice a cycle.
  c.p[Bone::Pelvis].offset = {0, 0.045f * c.h * (std::abs(k) - 1), 0};
}

void Climb(Ctx& c) {
  float w = curves::kTau * motion::kClimbCyclesPerSecond * static_cast<float>(c.now) + c.phase;
  float s = std::sin(w);
  // The arms move in opposition, as do the thighs: at s = 1 the left arm is at -146 degrees and
  // the right at -174, the left thigh at -15 and the right at -65.
  c.Set(Bone::UpperArmL, Pitch(-160 + 14 * s));
  c.Set(Bone::UpperArmR, Pitch(-160 - 14 * s));
  c.Set(Bone::LowerArmL, Pitch(-15));
  c.Set(Bone::LowerArmR, Pitch(-15));
  c.Set(Bone::ThighL, Pitch(-40 + 25 * s));
  c.Set(Bone::ThighR, Pitch(-40 - 25 * s));
  c.Set(Bone::CalfL, Pitch(55));
  c.Set(Bone::CalfR, Pitch(55));
  c.Set(Bone::Spine1, Pitch(12));
}

void Ride(Ctx& c, const MotionInput& in, bool galloping) {
  c.p[Bone::Root].offset = in.seat;
  c.Set(Bone::ThighL, Roll(-20) * Pitch(-78));
  c.Set(Bone::ThighR, Roll(20) * Pitch(-78));
  c.Set(Bone::CalfL, Pitch(80));
  c.Set(Bone::CalfR, Pitch(80));
  c.Set(Bone::UpperArmL, Pitch(-28));
  c.Set(Bone::UpperArmR, Pitch(-28));
  c.Set(Bone::LowerArmL, Pitch(-50));
  c.Set(Bone::LowerArmR, Pitch(-50));
  if (galloping) {
    float w = curves::kTau * motion::kGallopCyclesPerSecond * static_cast<float>(c.now) + c.phase;
    c.Set(Bone::Spine1, Pitch(6 + 5 * std::sin(w + 0.6f)));
  }
}

// The weapon arm's rest: a sword held up in front, a bow or gun carried forward.
void HoldWeapon(Ctx& c, int weapon) {
  if (weapon == 0) {
    // The upper arm is turned on top of the base motion, so it keeps its swing; the forearm is Set
    // and loses the base motion's bend.
    c.Turn(Bone::UpperArmR, Pitch(-12));
    c.Set(Bone::LowerArmR, Pitch(-60));
  } else {
    c.Turn(Bone::UpperArmL, Pitch(-15));
    c.Set(Bone::LowerArmL, Pitch(-40));
  }
}

void Jump(Ctx& c, float u) {
  // The crouch is deepest at u = 0.35, with knees at 95 degrees and hips 0.22 hip heights down; by
  // 0.6 it is gone and the stretch is full, hips 0.05 up. Both are 0 at the end.
  float crouch = Keys(u, {{0, 0}, {0.35f, 1}, {0.6f, 0}});
  float stretch = Keys(u, {{0.35f, 0}, {0.6f, 1}, {1, 0}});
  for (Bone thigh : {Bone::ThighL, Bone::ThighR}) c.Set(thigh, Pitch(-55 * crouch + 12 * stretch));
  for (Bone calf : {Bone::CalfL, Bone::CalfR}) c.Set(calf, Pitch(95 * crouch));
  for (Bone foot : {Bone::FootL, Bone::FootR}) c.Set(foot, Pitch(-40 * crouch + 20 * stretch));
  c.Turn(Bone::Spine1, Pitch(22 * crouch - 6 * stretch));
  c.Turn(Bone::UpperArmL, Pitch(30 * crouch - 70 * stretch));
  c.Turn(Bone::UpperArmR, Pitch(30 * crouch - 70 * stretch));
  // Added, not assigned, so the bob of the idle or walking pose stays underneath.
  c.p[Bone::Pelvis].offset.y += c.h * (-0.22f * crouch + 0.05f * stretch);
}

void Attack(Ctx& c, int weapon, float u) {
  if (weapon == 0) {
    float forward = Keys(u, {{0, 0}, {0.35f, 165}, {0.55f, 35}, {1, 0}});
    // The arm goes from -12 degrees up to -177 at u = 0.35, down to -47 at 0.55 and back to -12.
    // With the forearm starting and ending at -60, as HoldWeapon leaves it, the blow joins the
    // held pose closely.
    c.Set(Bone::UpperArmR, Roll(8) * Pitch(-forward - 12));
    c.Set(Bone::LowerArmR, Pitch(-Keys(u, {{0, 60}, {0.35f, 75}, {0.55f, 5}, {1, 60}})));
    c.Turn(Bone::Spine2, Yaw(Keys(u, {{0, 0}, {0.35f, -18}, {0.55f, 22}, {1, 0}})));
    c.Turn(Bone::Spine1, Pitch(Keys(u, {{0, 0}, {0.35f, -6}, {0.55f, 12}, {1, 0}})));
    return;
  }
  float aim = Keys(u, {{0, 0}, {0.15f, 1}, {0.78f, 1}, {1, 0}});
  // At aim 0 this is HoldWeapon's -40, so the forearm leaves and rejoins the carried pose without
  // a jump; at full aim the arm is straight.
  c.Set(Bone::LowerArmL, Pitch(-40 * (1 - aim)));
  c.Turn(Bone::Spine2, Yaw(-12 * aim));
  if (weapon == 1) {
    // The right hand draws the string back to the chest and lets go.
    float draw = Keys(u, {{0.1f, 0}, {0.3f, 1}, {0.34f, 0}});
    c.Set(Bone::UpperArmL, Pitch(-88 * aim));
    c.Set(Bone::UpperArmR, Yaw(-25 * aim) * Pitch(-85 * aim));
    // At full draw the forearm is rolled 135 degrees; between u = 0.3 and 0.34 it snaps back to
    // 30, which is the release.
    c.Set(Bone::LowerArmR, Roll(-(30 + 105 * draw) * aim));
  } else {
    float kick = Keys(u, {{0.2f, 0}, {0.24f, 1}, {0.45f, 0}});
    // The recoil lifts the aiming arm off its line: from -86 degrees to -72 at u = 0.24, settled
    // again by 0.45.
    c.Set(Bone::UpperArmL, Pitch(-(86 - 14 * kick) * aim));
    c.Set(Bone::UpperArmR, Yaw(-30 * aim) * Pitch(-72 * aim));
    c.Set(Bone::LowerArmR, Roll(-50 * aim));
    c.Turn(Bone::Spine1, Pitch(-7 * kick));
  }
}

void Flinch(Ctx& c, float u) {
  // Half a sine wave is 0 at both ends, so the flinch fades in and out over whatever pose is below
  // it, strongest at u = 0.5.
  float k = std::sin(3.14159f * u);
  c.Turn(Bone::Spine1, Pitch(-16 * k));
  c.Turn(Bone::Head, Pitch(-12 * k));
  c.Turn(Bone::UpperArmL, Roll(-12 * k));
  c.Turn(Bone::UpperArmR, Roll(12 * k));
  c.p[Bone::Pelvis].offset.z -= 0.08f * c.h * k;
}

}  // namespace

// Builds the pose in layers: one base motion, the weapon hold, then the motions started by
// triggers. The base comes first because it Sets bones that the later layers Turn. Without an
// animator the pose is only reset.
void PoseCharacter(const MotionInput& in, Pose& out) {
  out.Reset();
  if (!in.animator) return;
  const host::Animator& a = *in.animator;
  Ctx c{a, in.now, in.phase, in.hipHeight, out};

  if (IsDead(a)) {
    double since = SinceTrigger(a, "die", in.now);
    // A death time later than `now` counts as already fallen. The clamp holds u at 1 afterwards,
    // so the body stays down.
    Fall(c, curves::Clamp01(static_cast<float>(since < 0 ? 1 : since / motion::kFallSeconds)));
    return;
  }

  int weapon = a.GetInteger("weapon");
  bool moving = a.GetBool("moving");
  bool climbing = a.GetBool("climbing");
  if (in.mounted) {
    Ride(c, in, moving);
  } else if (climbing) {
    Climb(c);
  } else if (moving) {
    Walk(c, a.GetBool("backwalk"));
  } else {
    Idle(c);
  }
  // Holding a weapon would pull an arm out of the climbing reach.
  if (!climbing) HoldWeapon(c, weapon);

  // A jump Sets thighs and calves, which would take a rider's legs out of the riding pose.
  if (float u = c.Playing("jump", motion::kJumpSeconds); u >= 0 && !in.mounted) Jump(c, u);
  if (float u = c.Playing("attack", motion::kAttackSeconds); u >= 0) Attack(c, weapon, u);
  if (float u = c.Playing("hit", motion::kHitSeconds); u >= 0) Flinch(c, u);
  // The floor of 0.02 keeps the figure from having zero size as it starts to grow.
  if (float u = c.Playing("spawn", motion::kSpawnSeconds); u >= 0)
    out[Bone::Root].scale = std::max(0.02f, curves::EaseOutBack(u));
}

double SinceTrigger(const host::Animator& animator, std::string_view trigger, double now) {
  // -1 stands both for a trigger that never fired and for one fired later than `now`.
  if (animator.TriggerCount(trigger) == 0) return -1;
  double since = now - animator.LastTriggerTime(trigger);
  return since < 0 ? -1 : since;
}

bool IsDead(const host::Animator& animator) {
  if (animator.TriggerCount("die") == 0) return false;
  // The later trigger decides: die at 5 s and spawn at 8 s is alive again, while equal times count
  // as dead.
  return animator.TriggerCount("spawn") == 0 ||
         animator.LastTriggerTime("die") >= animator.LastTriggerTime("spawn");
}

}  // namespace frontend
