/*
 * Turns names from the scene into rig and bone identities, by lookup in two constant tables, one
 * per rig. RigOf picks the table from the Animator's controller name. BoneOf then resolves one
 * level at a time: a caller starts from ModelRoot and passes each bone found as the parent for its
 * children. No state is kept between calls.
 */
#include "frontend/figures/Skeleton.h"

#include "frontend/figures/FigureBones.h"

namespace frontend {
namespace {

struct BoneName {
  Bone bone;
  Bone parent;
  std::string_view name;
};

constexpr BoneName kCharacter[] = {
    {Bone::Root, Bone::ModelRoot, "root"},
    {Bone::Pelvis, Bone::Root, "pelvis"},
    {Bone::Spine1, Bone::Pelvis, "spine_01"},
    {Bone::Spine2, Bone::Spine1, "spine_02"},
    {Bone::Spine3, Bone::Spine2, "spine_03"},
    {Bone::Neck, Bone::Spine3, "neck_01"},
    {Bone::Head, Bone::Neck, "head"},
    {Bone::ClavicleL, Bone::Spine3, "clavicle_l"},
    {Bone::UpperArmL, Bone::ClavicleL, "upperarm_l"},
    {Bone::LowerArmL, Bone::UpperArmL, "lowerarm_l"},
    {Bone::HandL, Bone::LowerArmL, "hand_l"},
    {Bone::ClavicleR, Bone::Spine3, "clavicle_r"},
    {Bone::UpperArmR, Bone::ClavicleR, "upperarm_r"},
    {Bone::LowerArmR, Bone::UpperArmR, "lowerarm_r"},
    {Bone::HandR, Bone::LowerArmR, "hand_r"},
    {Bone::ThighL, Bone::Pelvis, "thigh_l"},
    {Bone::CalfL, Bone::ThighL, "calf_l"},
    {Bone::FootL, Bone::CalfL, "foot_l"},
    {Bone::ThighR, Bone::Pelvis, "thigh_r"},
    {Bone::CalfR, Bone::ThighR, "calf_r"},
    {Bone::FootR, Bone::CalfR, "foot_r"},
};

// The name "head" stands in both tables, so a lookup needs the rig as well: under Neck it gives
// Head, under HorseNeck it gives HorseHead.
constexpr BoneName kHorse[] = {
    {Bone::Body, Bone::ModelRoot, "body"},      {Bone::HorseNeck, Bone::Body, "neck"},
    {Bone::HorseHead, Bone::HorseNeck, "head"}, {Bone::LegFL, Bone::Body, "leg_fl"},
    {Bone::LegFR, Bone::Body, "leg_fr"},        {Bone::LegBL, Bone::Body, "leg_bl"},
    {Bone::LegBR, Bone::Body, "leg_br"},        {Bone::Tail, Bone::Body, "tail"},
    {Bone::Saddle, Bone::Body, "saddle"},
};

template <size_t N>
Bone Find(const BoneName (&table)[N], Bone parent, std::string_view name) {
  for (const BoneName& b : table)
    if (b.parent == parent && b.name == name) return b.bone;
  return Bone::None;
}

}  // namespace

Rig RigOf(std::string_view controller) {
  if (controller == bones::kCharacterController) return Rig::Character;
  if (controller == bones::kHorseController) return Rig::Horse;
  return Rig::None;
}

Bone BoneOf(Rig rig, Bone parent, std::string_view name) {
  // An unknown object ends the descent: "middle_01_l" under HandL is in no row and gives None, so
  // whatever hangs below it gives None too, even a part named "head".
  if (parent == Bone::None) return Bone::None;
  switch (rig) {
    case Rig::Character:
      return Find(kCharacter, parent, name);
    case Rig::Horse:
      return Find(kHorse, parent, name);
    case Rig::None:
      break;
  }
  return Bone::None;
}

}  // namespace frontend
