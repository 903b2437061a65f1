// Small scenes built from host objects for the front end's tests and benchmark: an orthographic
// camera looking down on a hex battlefield, columns, box figures, jointed characters and horses
// built on the bone layout the front end animates.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "platform/host/Animator.h"
#include "platform/host/Camera.h"
#include "platform/host/MeshRenderer.h"
#include "platform/host/Runtime.h"

namespace scenekit {

using host::Color;
using host::Quat;
using host::Runtime;
using host::SceneObject;
using host::Shape;
using host::Vec3;

// Shared palette. The figures, columns and horses below take their fixed parts from it, while
// team, cap and coat colours come in as arguments.
inline constexpr Color kBlue{0.22f, 0.42f, 0.95f};
inline constexpr Color kRed{0.92f, 0.22f, 0.16f};
inline constexpr Color kGrass{0.42f, 0.70f, 0.30f};
inline constexpr Color kEarth{0.55f, 0.42f, 0.30f};
inline constexpr Color kStone{0.62f, 0.62f, 0.60f};
inline constexpr Color kSkin{0.96f, 0.78f, 0.62f};
inline constexpr Color kSteel{0.78f, 0.80f, 0.84f};
inline constexpr Color kLeather{0.45f, 0.28f, 0.16f};
inline constexpr Color kDark{0.20f, 0.20f, 0.24f};

// An orthographic camera looking at `target` from the -z side, pitched down `pitch` degrees.
inline host::Camera& AddCamera(Runtime& rt, Vec3 target, float pitch = 50, float orthographicSize = 6,
                               float yaw = 0) {
  SceneObject& o = *rt.CreateObject("Main Camera").Get();
  Quat q = Quat::Euler(pitch, yaw, 0);
  o.SetRotation(q);
  // Steps back 40 units along the view direction, so the target lies on the camera's axis and
  // lands in the middle of the picture. With pitch 50 and yaw 0 the camera ends about 30.6 above
  // the target and 25.7 towards -z. The view is orthographic, so the 40 does not affect how large
  // things look; orthographicSize does.
  o.SetPosition(target - (q * Vec3::Forward()) * 40.0f);
  auto& cam = o.AddComponent<host::Camera>();
  cam.orthographicSize = orthographicSize;
  cam.isMain = true;
  return cam;
}

// Adds one more renderer per call, so an object can be built from several shapes, each with its
// own offset, as the columns and heads below are. What size means depends on the shape: a box
// reads three extents, while prisms and cones are given a radius and a height with 0 in the third
// place.
inline host::MeshRenderer& AddShape(SceneObject& o, Shape shape, Vec3 size, Color base, Vec3 offset = {},
                                    bool skinned = false) {
  auto& mr = o.AddComponent<host::MeshRenderer>();
  mr.shape = shape;
  mr.size = size;
  mr.offset = offset;
  mr.material.baseColor = base;
  mr.skinned = skinned;
  return mr;
}

// Parents the object at creation and then places it relative to that parent. The builders chain
// these calls to make a skeleton, so moving one joint carries everything below it.
inline SceneObject& Child(Runtime& rt, SceneObject& parent, std::string name, Vec3 local) {
  SceneObject& o = *rt.CreateObject(std::move(name), &parent).Get();
  o.SetLocalPosition(local);
  return o;
}

// The centre of the hex column at axial coordinates (q, r) for columns `tileSize` apart.
inline Vec3 HexCentre(int q, int r, float tileSize = 2) {
  // Each step of r moves one row along z and half a tile along x. For (1, 2) with tileSize 2 this
  // gives x = 2 * (1 + 1) = 4 and z = 2 * 0.866 * 2 = 3.46. From (0, 0) to (0, 1) it is 1 in x and
  // 1.732 in z, a distance of 2, the same as between neighbours along q.
  return {tileSize * (static_cast<float>(q) + 0.5f * static_cast<float>(r)), 0,
          tileSize * 0.8660254f * static_cast<float>(r)};
}
// Centre to corner: hexagons whose centres lie tileSize apart and share an edge have a corner
// radius of tileSize / √3, so 2 gives about 1.155.
inline float HexRadius(float tileSize = 2) {
  return tileSize / 1.7320508f;
}

// A column whose top is at `top`, reaching down `depth`: earth with a grass cap, a little narrower
// than its cell so neighbours read apart, as the game's columns are.
inline SceneObject& AddColumn(Runtime& rt, SceneObject* parent, Vec3 top, float depth, Color cap = kGrass,
                              float tileSize = 2) {
  SceneObject& o = *rt.CreateObject("Column", parent).Get();
  o.SetPosition(top);
  // At tileSize 2 the radius becomes about 1.109 instead of 1.155. HexCentre and this function
  // must be given the same tileSize, or columns overlap or drift apart.
  float radius = HexRadius(tileSize) * 0.96f;
  AddShape(o, Shape::HexPrism, {radius, 0.25f, 0}, cap);
  // The earth starts 0.25 down, exactly the thickness of the cap, so the two prisms meet without
  // covering each other.
  AddShape(o, Shape::HexPrism, {radius, depth, 0}, kEarth, {0, -0.25f, 0});
  return o;
}

// A plain column of one colour, for probes.
inline host::MeshRenderer& AddPlainColumn(Runtime& rt, Vec3 top, float height, Color colour,
                                          float tileSize = 2) {
  SceneObject& o = *rt.CreateObject("Column").Get();
  o.SetPosition(top);
  // Returns the renderer rather than the object, so a probe can go on to change its material
  // directly.
  return AddShape(o, Shape::HexPrism, {HexRadius(tileSize) * 0.97f, height, 0}, colour);
}

// A figure made of one box standing on `feet`.
inline host::MeshRenderer& AddBoxFigure(Runtime& rt, Vec3 feet, Color colour, float height = 1.2f) {
  SceneObject& o = *rt.CreateObject("BoxFigure").Get();
  o.SetPosition(feet);
  // A box is centred on its offset, so lifting it by half its height puts its underside at the
  // feet: 1.2 high gives an offset of 0.6.
  return AddShape(o, Shape::Box, {0.5f, height, 0.5f}, colour, {0, height / 2, 0});
}

// The numbers matter: AddCharacter casts them to int for the animator's "weapon" parameter, so
// reordering them changes what the controller receives.
enum class Weapon { Sword = 0, Bow = 1, Gun = 2 };

// Plain pointers into the scene that own nothing and are valid only while the objects live.
// AddCharacter fills the first four; the horse pair stays null until AddHorse is called with the
// same struct.
struct CharacterParts {
  SceneObject* unit = nullptr;
  SceneObject* model = nullptr;
  host::Animator* animator = nullptr;
  host::SkinnedMeshRenderer* skin = nullptr;
  SceneObject* horse = nullptr;
  host::Animator* horseAnimator = nullptr;
};

inline void AddWeapon(Runtime& rt, SceneObject& hold, Weapon weapon) {
  // A child with no offset of its own, so the weapon follows the holding bone and the shapes below
  // are placed relative to the grip.
  SceneObject& w = Child(rt, hold, "Weapon", {});
  switch (weapon) {
    case Weapon::Sword:
      // The sword points along +z: a blade 0.62 long centred at 0.36 runs from 0.05 to 0.67, and
      // the crosspiece sits where it begins.
      AddShape(w, Shape::Box, {0.05f, 0.025f, 0.62f}, kSteel, {0, 0, 0.36f});
      AddShape(w, Shape::Box, {0.22f, 0.05f, 0.05f}, kLeather, {0, 0, 0.05f});
      break;
    case Weapon::Bow: {
      AddShape(w, Shape::Box, {0.05f, 0.05f, 0.22f}, kLeather);
      for (float side : {-1.0f, 1.0f}) {
        SceneObject& limb = Child(rt, w, "Limb", {0, 0, side * 0.1f});
        // The sign of side flips both the position and the tilt, which mirrors the limbs so that
        // both tips lean to the same side. The box offset of 0.18 is half its length, so each limb
        // turns about its inner end.
        limb.SetLocalRotation(Quat::Euler(side * 28, 0, 0));
        AddShape(limb, Shape::Box, {0.035f, 0.035f, 0.36f}, kLeather, {0, 0, side * 0.18f});
      }
      AddShape(w, Shape::Box, {0.01f, 0.01f, 0.7f}, Color{0.95f, 0.95f, 0.9f}, {0, 0.17f, 0});
      break;
    }
    case Weapon::Gun:
      // Unlike the sword, the gun lies along y, with the barrel reaching from 0.14 above the grip
      // to 0.58 below it.
      AddShape(w, Shape::Box, {0.06f, 0.72f, 0.06f}, kDark, {0, -0.22f, 0});
      AddShape(w, Shape::Box, {0.08f, 0.22f, 0.12f}, kLeather, {0, 0.14f, -0.03f});
      break;
  }
}

// A jointed character on the bone layout the front end animates, `team` colouring its clothes.
inline CharacterParts AddCharacter(Runtime& rt, SceneObject* parent, Vec3 feet, Color team,
                                   Weapon weapon = Weapon::Sword, float facing = 0) {
  CharacterParts p;
  p.unit = rt.CreateObject("Unit", parent).Get();
  p.unit->SetPosition(feet);
  p.unit->SetLocalRotation(Quat::Euler(0, facing, 0));
  // The unit carries place and facing; the model beneath it carries the animator, the skin and the
  // bones.
  SceneObject& model = Child(rt, *p.unit, "Knight", {});
  p.model = &model;
  p.animator = &model.AddComponent<host::Animator>();
  p.animator->controller = "Character";
  p.animator->SetInteger("weapon", static_cast<int>(weapon));
  p.skin = &model.AddComponent<host::SkinnedMeshRenderer>();
  Color trousers{0.30f, 0.26f, 0.22f};

  SceneObject& root = Child(rt, model, "root", {});
  // Joint positions are relative to the joint above. Down a leg, 0.55 - 0.02 - 0.26 - 0.24 leaves
  // the ankle 0.03 above the feet, so a change to one length has to be made up in another.
  SceneObject& pelvis = Child(rt, root, "pelvis", {0, 0.55f, 0});
  AddShape(pelvis, Shape::Box, {0.30f, 0.14f, 0.19f}, trousers);
  for (float side : {-1.0f, 1.0f}) {
    std::string s = side < 0 ? "_l" : "_r";
    SceneObject& thigh = Child(rt, pelvis, "thigh" + s, {side * 0.085f, -0.02f, 0});
    // Limb boxes hang below their joint by about half their length, so turning the joint swings
    // the limb from its upper end.
    AddShape(thigh, Shape::Box, {0.12f, 0.27f, 0.13f}, trousers, {0, -0.13f, 0});
    SceneObject& calf = Child(rt, thigh, "calf" + s, {0, -0.26f, 0});
    AddShape(calf, Shape::Box, {0.11f, 0.25f, 0.12f}, trousers, {0, -0.12f, 0});
    SceneObject& foot = Child(rt, calf, "foot" + s, {0, -0.24f, 0});
    AddShape(foot, Shape::Box, {0.12f, 0.06f, 0.22f}, kLeather, {0, -0.02f, 0.04f});
  }
  SceneObject& spine1 = Child(rt, pelvis, "spine_01", {0, 0.06f, 0});
  // The skinned flag goes with the team colour: torso, upper arms and a team-coloured hat have it,
  // while skin, trousers, leather and steel do not.
  AddShape(spine1, Shape::Box, {0.30f, 0.16f, 0.19f}, team, {0, 0.06f, 0}, true);
  SceneObject& spine2 = Child(rt, spine1, "spine_02", {0, 0.14f, 0});
  AddShape(spine2, Shape::Box, {0.34f, 0.16f, 0.21f}, team, {0, 0.06f, 0}, true);
  SceneObject& spine3 = Child(rt, spine2, "spine_03", {0, 0.14f, 0});
  AddShape(spine3, Shape::Box, {0.40f, 0.11f, 0.23f}, team, {0, 0.04f, 0}, true);
  SceneObject& neck = Child(rt, spine3, "neck_01", {0, 0.1f, 0});
  AddShape(neck, Shape::Box, {0.09f, 0.08f, 0.09f}, kSkin, {0, 0.03f, 0});
  SceneObject& head = Child(rt, neck, "head", {0, 0.06f, 0});
  AddShape(head, Shape::Sphere, {0.25f, 0.27f, 0.25f}, kSkin, {0, 0.12f, 0});
  // A swordsman gets a steel helmet, the others a hat in the team colour, and the flag follows
  // that same choice.
  AddShape(head, Shape::Cone, {0.29f, 0.2f, 0}, weapon == Weapon::Sword ? kSteel : team, {0, 0.3f, 0},
           weapon != Weapon::Sword);
  for (float side : {-1.0f, 1.0f}) {
    std::string s = side < 0 ? "_l" : "_r";
    SceneObject& clavicle = Child(rt, spine3, "clavicle" + s, {side * 0.15f, 0.06f, 0});
    SceneObject& upper = Child(rt, clavicle, "upperarm" + s, {side * 0.07f, 0, 0});
    AddShape(upper, Shape::Box, {0.10f, 0.24f, 0.11f}, team, {0, -0.11f, 0}, true);
    SceneObject& lower = Child(rt, upper, "lowerarm" + s, {0, -0.23f, 0});
    AddShape(lower, Shape::Box, {0.09f, 0.21f, 0.1f}, kSkin, {0, -0.1f, 0});
    SceneObject& hand = Child(rt, lower, "hand" + s, {0, -0.21f, 0});
    AddShape(hand, Shape::Box, {0.09f, 0.08f, 0.09f}, kSkin, {0, -0.035f, 0});
    SceneObject& m1 = Child(rt, hand, "middle_01" + s, {0, -0.05f, 0});
    SceneObject& m2 = Child(rt, m1, "middle_02" + s, {0, -0.02f, 0});
    // The sword goes in the right hand, bow and gun in the left. For a bow the left side compares
    // false with false and holds; the right side compares true with false and does not.
    bool holds = (side > 0) == (weapon == Weapon::Sword);
    if (holds) AddWeapon(rt, m2, weapon);
  }
  return p;
}

// A horse under `unit`, with its saddle bone; the rider sits on it.
inline SceneObject& AddHorse(Runtime& rt, CharacterParts& p, Color coat = Color{0.52f, 0.34f, 0.2f}) {
  // Needs p.unit set, so AddCharacter comes first. The horse stands beside the model under the
  // same unit, and the model is left where it was.
  SceneObject& horse = Child(rt, *p.unit, "Horse", {});
  p.horse = &horse;
  p.horseAnimator = &horse.AddComponent<host::Animator>();
  p.horseAnimator->controller = "Horse";
  SceneObject& body = Child(rt, horse, "body", {0, 0.72f, 0});
  AddShape(body, Shape::Box, {0.38f, 0.36f, 0.98f}, coat);
  SceneObject& neck = Child(rt, body, "neck", {0, 0.1f, 0.4f});
  AddShape(neck, Shape::Box, {0.2f, 0.46f, 0.24f}, coat, {0, 0.2f, 0.06f});
  SceneObject& head = Child(rt, neck, "head", {0, 0.42f, 0.1f});
  AddShape(head, Shape::Box, {0.17f, 0.18f, 0.42f}, coat, {0, 0, 0.14f});
  AddShape(head, Shape::Box, {0.05f, 0.32f, 0.1f}, kDark, {0, -0.12f, -0.1f});
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f}) {
      // Gives leg_fl, leg_fr, leg_bl and leg_br: +z is the front and -x the left.
      std::string name = std::string("leg_") + (z > 0 ? "f" : "b") + (x < 0 ? "l" : "r");
      // The leg joint is at 0.72 - 0.1 = 0.62, and the leg box is 0.62 long, so the hooves end at
      // the unit's ground level.
      SceneObject& leg = Child(rt, body, name, {x * 0.12f, -0.1f, z * 0.37f});
      AddShape(leg, Shape::Box, {0.1f, 0.62f, 0.11f}, coat, {0, -0.31f, 0});
      AddShape(leg, Shape::Box, {0.11f, 0.07f, 0.12f}, kDark, {0, -0.585f, 0});
    }
  SceneObject& tail = Child(rt, body, "tail", {0, 0.1f, -0.5f});
  AddShape(tail, Shape::Box, {0.07f, 0.42f, 0.07f}, kDark, {0, -0.2f, -0.04f});
  SceneObject& saddle = Child(rt, body, "saddle", {0, 0.2f, -0.04f});
  AddShape(saddle, Shape::Box, {0.42f, 0.06f, 0.34f}, kLeather, {0, -0.01f, 0});
  return horse;
}

// A battlefield of `rings` rings around the centre, heights rolling gently.
inline std::vector<SceneObject*> AddBattlefield(Runtime& rt, int rings, float step = 0.5f) {
  SceneObject& map = *rt.CreateObject("Map").Get();
  std::vector<SceneObject*> columns;
  for (int q = -rings; q <= rings; ++q)
    for (int r = -rings; r <= rings; ++r) {
      int s = -q - r;
      // The three coordinates sum to zero, and limiting the third as well cuts the corners off the
      // q, r square to leave a hexagon. With one ring, (1, 1) and (-1, -1) drop out of nine pairs
      // and seven columns remain.
      if (std::abs(s) > rings) continue;
      Vec3 c = HexCentre(q, r);
      // The wave stays between 0.3 and 2.7, so heights round to 0 to 3 steps. At the centre the
      // sine is 0, and 1.5 rounds up to 2, which is 1.0 high at the default step.
      int height = static_cast<int>(std::lround(1.5f + 1.2f * std::sin(0.45f * c.x) * std::cos(0.38f * c.z)));
      c.y = step * static_cast<float>(std::max(0, height));
      Color cap = (q * 7 + r * 3) % 5 == 0 ? kStone : kGrass;
      // The depth grows with the height, so the undersides of high and low columns lie at one
      // level.
      columns.push_back(&AddColumn(rt, &map, c, 3 + c.y, cap));
    }
  return columns;
}

}  // namespace scenekit
