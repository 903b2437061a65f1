// The motions of the two rigs: pure functions from an Animator's parameters and the game time
// to a Pose. Triggers play for a fixed time after they were last set (the Animator keeps the time);
// flags and integers hold a motion while they are set.
//
// Character: idle breathing; "moving" walks ("backwalk" plays the cycle reversed); "climbing"
// raises the arms; "jump" crouches then stretches; "attack" swings the sword arm ("weapon" 0) or
// aims and shoots with the left arm ("weapon" 1 bow, 2 gun); "hit" flinches back; "die" falls over
// and stays down until "spawn" is set again; "spawn" pops the figure in.
// Horse: "moving" gallops; otherwise it stands, nodding and swishing its tail.
#pragma once

#include <string_view>

#include "frontend/figures/Skeleton.h"
#include "platform/host/Animator.h"

namespace frontend {

namespace motion {
inline constexpr float kJumpSeconds = 0.4f;
inline constexpr float kAttackSeconds = 0.5f;
inline constexpr float kHitSeconds = 0.3f;
inline constexpr float kFallSeconds = 0.6f;
inline constexpr float kSpawnSeconds = 0.35f;
inline constexpr float kWalkCyclesPerSecond = 1.6f;
inline constexpr float kClimbCyclesPerSecond = 1.4f;
inline constexpr float kGallopCyclesPerSecond = 2.2f;
}  // namespace motion

struct MotionInput {
  const host::Animator* animator = nullptr;
  double now = 0;        // game time
  float phase = 0;       // radians; keeps standing figures from breathing in step
  float hipHeight = 1;   // character: ground to pelvis; horse: ground to body. Scales the shifts.
  bool mounted = false;  // character: sits on a horse
  host::Vec3 seat;       // mounted: the shift of "root" that puts the pelvis on the saddle
};

// Seconds since `trigger` was last set; negative when it never was (or was set in the future).
double SinceTrigger(const host::Animator& animator, std::string_view trigger, double now);
// "die" was set and no "spawn" came after it.
bool IsDead(const host::Animator& animator);

void PoseCharacter(const MotionInput& in, Pose& out);
void PoseHorse(const MotionInput& in, Pose& out);

}  // namespace frontend
