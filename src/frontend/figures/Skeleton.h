// Bones of the two rigs by identity, and the pose the motions write: per bone, a turn and a shift
// added to the bone's own local transform when it is drawn.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/host/Math.h"

namespace frontend {

enum class Rig : uint8_t { None, Character, Horse };

enum class Bone : uint8_t {
  None,       // not a bone
  ModelRoot,  // the object carrying the Animator; the parent of the first bones
  // Character
  Root,
  Pelvis,
  Spine1,
  Spine2,
  Spine3,
  Neck,
  Head,
  ClavicleL,
  UpperArmL,
  LowerArmL,
  HandL,
  ClavicleR,
  UpperArmR,
  LowerArmR,
  HandR,
  ThighL,
  CalfL,
  FootL,
  ThighR,
  CalfR,
  FootR,
  // Horse
  Body,
  HorseNeck,
  HorseHead,
  LegFL,
  LegFR,
  LegBL,
  LegBR,
  Tail,
  Saddle,
  Count
};

// The motion set for an Animator's controller name; Rig::None for names the front end does not know.
Rig RigOf(std::string_view controller);

// The bone of `rig` called `name` whose parent is `parent`; Bone::None when there is none, so a
// weapon part called "head" under a hand is not taken for the head.
Bone BoneOf(Rig rig, Bone parent, std::string_view name);

struct BonePose {
  host::Quat rotation;  // applied after the bone's own local rotation
  host::Vec3 offset;    // added to its local position, in its parent's space
  float scale = 1;      // multiplies its local scale
};

struct Pose {
  std::array<BonePose, static_cast<size_t>(Bone::Count)> bones{};

  BonePose& operator[](Bone b) { return bones[static_cast<size_t>(b)]; }
  const BonePose& operator[](Bone b) const { return bones[static_cast<size_t>(b)]; }
  void Reset() { bones.fill(BonePose{}); }
};

}  // namespace frontend
