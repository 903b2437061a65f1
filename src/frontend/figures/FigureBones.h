// The bones of the jointed figures the front end animates, for whoever builds the character and
// horse templates. A model is a tree of scene objects whose root carries a host::Animator; its
// `controller` picks the motion set ("Character" or "Horse"). When drawing, the front end finds the
// bones by name under their expected parent and turns them on top of their local transforms; the
// scene itself is never changed, so the game's bone positions (weapon bones, for projectiles) stay
// the rest pose.
//
// Build both rigs the same way:
//  - the model faces +z, with +y up and its right side toward +x;
//  - bones have identity local rotations and their origin at the joint (shoulder, hip, knee): the
//    motions turn a bone about its origin, so hang a limb's shapes below it with the
//    MeshRenderer offset (an upper arm of length L: offset (0, -L/2, 0), next bone at (0, -L, 0));
//  - the model root stands on the ground: a character's feet and a horse's hooves at y = 0.
//
// A character whose parent object also holds a horse model (another child with a "Horse"
// Animator) rides it: its pelvis is drawn on the horse's saddle bone, legs astride.
#pragma once

#include <string_view>

namespace frontend::bones {

// ---- Character: paths from the model root ----
inline constexpr std::string_view kRoot = "root";
inline constexpr std::string_view kPelvis = "root/pelvis";
inline constexpr std::string_view kSpine1 = "root/pelvis/spine_01";
inline constexpr std::string_view kSpine2 = "root/pelvis/spine_01/spine_02";
inline constexpr std::string_view kSpine3 = "root/pelvis/spine_01/spine_02/spine_03";
inline constexpr std::string_view kNeck = "root/pelvis/spine_01/spine_02/spine_03/neck_01";
inline constexpr std::string_view kHead = "root/pelvis/spine_01/spine_02/spine_03/neck_01/head";
inline constexpr std::string_view kHandL =
    "root/pelvis/spine_01/spine_02/spine_03/clavicle_l/upperarm_l/lowerarm_l/hand_l";
inline constexpr std::string_view kHandR =
    "root/pelvis/spine_01/spine_02/spine_03/clavicle_r/upperarm_r/lowerarm_r/hand_r";
// Weapons hang under these (a sword in the right hand, a bow or gun in the left).
inline constexpr std::string_view kWeaponL =
    "root/pelvis/spine_01/spine_02/spine_03/clavicle_l/upperarm_l/lowerarm_l/hand_l/middle_01_l/middle_02_l";
inline constexpr std::string_view kWeaponR =
    "root/pelvis/spine_01/spine_02/spine_03/clavicle_r/upperarm_r/lowerarm_r/hand_r/middle_01_r/middle_02_r";
inline constexpr std::string_view kFootL = "root/pelvis/thigh_l/calf_l/foot_l";
inline constexpr std::string_view kFootR = "root/pelvis/thigh_r/calf_r/foot_r";

// ---- Horse: paths from the horse model root ----
// body: the barrel, origin at its centre; the other bones hang from it.
inline constexpr std::string_view kHorseBody = "body";
// neck: origin where it meets the withers, reaching forward and up; head: origin at the poll.
inline constexpr std::string_view kHorseNeck = "body/neck";
inline constexpr std::string_view kHorseHead = "body/neck/head";
// legs: origin at the shoulder or hip joint, hanging down to the ground (f/b: front/back).
inline constexpr std::string_view kHorseLegFL = "body/leg_fl";
inline constexpr std::string_view kHorseLegFR = "body/leg_fr";
inline constexpr std::string_view kHorseLegBL = "body/leg_bl";
inline constexpr std::string_view kHorseLegBR = "body/leg_br";
// tail: origin at the dock, hanging back and down.
inline constexpr std::string_view kHorseTail = "body/tail";
// saddle: an empty bone on the back where a rider's pelvis sits.
inline constexpr std::string_view kHorseSaddle = "body/saddle";

// Controller names.
inline constexpr std::string_view kCharacterController = "Character";
inline constexpr std::string_view kHorseController = "Horse";

}  // namespace frontend::bones
