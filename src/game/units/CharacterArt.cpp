/*
 * Turns character looks read from JSON into jointed figures of boxes, spheres, cylinders and
 * cones, and does the same in code for weapons, a horse and projectiles. Registration stores one
 * builder per template name, and instantiating that name later runs the builder on the new object.
 * Each builder hangs bones under one another and puts shapes on them, so turning a bone carries
 * everything below it. Parts coloured "team" are marked by their material's name while being
 * built, which lets a unit repaint just those once it knows its side.
 */
#include "game/units/CharacterArt.h"

#include <filesystem>

#include "game/config/ColorText.h"
#include "game/units/Bullet.h"
#include "platform/host/Animator.h"
#include "platform/host/Assets.h"
#include "platform/host/Log.h"
#include "platform/host/MeshRenderer.h"
#include "platform/host/Runtime.h"
#include "platform/records/Json.h"

namespace game {
namespace {

using host::Color;
using host::Quat;
using host::SceneObject;
using host::Shape;
using host::Vec3;

// Figures are drawn a little larger than life against the columns, so they read on small screens.
constexpr float kFigureScale = 1.2f;

// The position is in the parent's units, so whatever scale an ancestor has applies to the whole
// chain below it.
SceneObject& Bone(SceneObject& parent, const char* name, Vec3 localPos) {
  auto bone = parent.GetRuntime().CreateObject(name, &parent);
  bone->SetLocalPosition(localPos);
  return *bone;
}

// The look's colour goes into baseColor and the tint starts at zero, so painting a side and
// tinting a unit don't overwrite each other. Figure parts keep `skinned` true; weapons, horse and
// projectiles pass false.
host::MeshRenderer& Part(SceneObject& on, Shape shape, Vec3 size, Vec3 offset, Color base,
                         bool skinned = true) {
  auto& r = on.AddComponent<host::MeshRenderer>();
  r.shape = shape;
  r.size = size;
  r.offset = offset;
  r.material.baseColor = base;
  r.material.color = Color{0, 0, 0, 0};
  r.skinned = skinned;
  return r;
}

// This name is the only trace that a part takes the side's colour: Wear writes it and IsTeamPart
// reads it back. A material renamed elsewhere would no longer be repainted.
constexpr const char* kTeamMaterial = "team";

// The colour a look names; its "team" parts start in the player's colour.
Color LookColor(const std::string& text, Color fallback) {
  // "team" is not a colour itself, so it is swapped for the default side colour before the text is
  // turned into one.
  return ColorOr(text == TEAM_COLOR ? DEFAULT_TEAM_COLOR : text, fallback);
}

// Marks a part drawn in a look's colour when that colour is the wearer's side.
host::MeshRenderer& Wear(host::MeshRenderer& part, const std::string& text) {
  // The test is on the look's text, not the resulting colour: a look that spells out "#2f80ed"
  // looks the same at first but keeps that blue on either side.
  if (text == TEAM_COLOR) part.material.name = kTeamMaterial;
  return part;
}

// A child holding a shape turned by `rotation` (shapes themselves are axis aligned).
host::MeshRenderer& TurnedPart(SceneObject& on, const char* name, Vec3 pos, Quat rotation, Shape shape,
                               Vec3 size, Color base) {
  // The holder carries the rotation and the shape has no offset on it, so the shape turns about
  // its own centre, which lies at `pos`.
  SceneObject& holder = Bone(on, name, pos);
  holder.SetLocalRotation(rotation);
  return Part(holder, shape, size, {}, base);
}

// The choices are told apart by exact text. "bare", or a word not listed here, adds no headgear
// and reports nothing.
void BuildHeadgear(SceneObject& head, const CharacterLook& look) {
  Color c = LookColor(look.headColor, Color{0.6f, 0.6f, 0.6f});
  auto part = [&](Shape shape, Vec3 size, Vec3 offset) {
    Wear(Part(head, shape, size, offset, c), look.headColor);
  };
  // The same height as the centre of the head sphere in BuildCharacter, so the offsets below are
  // measured from the middle of the skull. Move both together.
  const Vec3 top{0, 0.07f, 0};
  if (look.head == "helmet") {
    part(Shape::Sphere, {0.19f, 0.15f, 0.19f}, top + Vec3{0, 0.03f, 0});
    part(Shape::Cylinder, {0.2f, 0.02f, 0.2f}, top + Vec3{0, 0.0f, 0});
  } else if (look.head == "greathelm") {
    part(Shape::Box, {0.19f, 0.2f, 0.19f}, top + Vec3{0, 0.01f, 0});
    // The helm's front face lies at z 0.095 and this slit spans 0.095 to 0.105, so it rests on the
    // face. It is added without Wear and stays dark when the helm takes the team colour.
    Part(head, Shape::Box, {0.15f, 0.02f, 0.01f}, top + Vec3{0, 0.02f, 0.1f}, Color{0.1f, 0.1f, 0.1f});
  } else if (look.head == "hood") {
    part(Shape::Sphere, {0.2f, 0.19f, 0.2f}, top + Vec3{0, 0.015f, -0.01f});
    part(Shape::Cone, {0.1f, 0.12f, 0.1f}, top + Vec3{0, 0.1f, -0.05f});
  } else if (look.head == "hat") {
    part(Shape::Cylinder, {0.32f, 0.02f, 0.32f}, top + Vec3{0, 0.05f, 0});
    part(Shape::Cylinder, {0.15f, 0.09f, 0.15f}, top + Vec3{0, 0.1f, 0});
  } else if (look.head == "cap") {
    part(Shape::Sphere, {0.185f, 0.1f, 0.185f}, top + Vec3{0, 0.05f, 0});
  } else if (look.head == "turban") {
    part(Shape::Sphere, {0.21f, 0.12f, 0.21f}, top + Vec3{0, 0.06f, 0});
  }
  // Separate from the choices above, so a plume shows with any headgear and on a bare head too.
  if (!look.plume.empty())
    Wear(Part(head, Shape::Cone, {0.05f, 0.14f, 0.05f}, top + Vec3{0, 0.17f, -0.02f},
              LookColor(look.plume, Color::Red())),
         look.plume);
}

// One arm from the clavicle down to the weapon bone; side -1 is the left (−x), +1 the right.
void BuildArm(SceneObject& spine03, const CharacterLook& look, float side) {
  const char* s = side < 0 ? "_l" : "_r";
  // Bone names and their nesting matter beyond this file: Unit::LoadWeapon finds the bone that
  // holds the weapon by its path under the model, and a renamed bone leaves the unit without one.
  auto name = [&](const char* base) { return std::string(base) + s; };
  Color tunic = ColorOr(look.tunic, Color{0.5f, 0.4f, 0.3f});
  Color skin = ColorOr(look.skin, Color{0.95f, 0.76f, 0.6f});
  // An empty text means bare forearms, which follow the look's own skin colour, not the default
  // one.
  Color sleeve = look.sleeves.empty() ? skin : ColorOr(look.sleeves, skin);
  // Bulk moves the shoulders out with the torso but leaves the limbs as thick as before: at bulk
  // 1.5 the clavicle sits 0.15 from the middle instead of 0.1.
  SceneObject& clavicle = Bone(spine03, name("clavicle").c_str(), {side * 0.1f * look.bulk, 0.02f, 0});
  SceneObject& upper = Bone(clavicle, name("upperarm").c_str(), {side * 0.05f, 0, 0});
  Part(upper, Shape::Box, {0.065f, 0.17f, 0.07f}, {0, -0.08f, 0}, tunic);
  // The elbow is at -0.16 while the upper arm's box reaches -0.165, so the two boxes overlap
  // slightly and no gap shows at the joint.
  SceneObject& lower = Bone(upper, name("lowerarm").c_str(), {0, -0.16f, 0});
  Part(lower, Shape::Box, {0.058f, 0.15f, 0.06f}, {0, -0.075f, 0}, sleeve);
  SceneObject& hand = Bone(lower, name("hand").c_str(), {0, -0.15f, 0});
  Part(hand, Shape::Sphere, {0.065f, 0.065f, 0.065f}, {0, -0.02f, 0}, skin);
  SceneObject& m1 = Bone(hand, name("middle_01").c_str(), {0, -0.02f, 0});
  Bone(m1, name("middle_02").c_str(), {0, -0.02f, 0});
  // Only the left arm carries a shield. The value "back" falls through here and is handled by
  // BuildBack.
  if (side < 0 && (look.shield == "round" || look.shield == "tower")) {
    Color sc = LookColor(look.shieldColor, Color{0.5f, 0.35f, 0.2f});
    // A cylinder stands along y, so a quarter turn about the forward axis lays it along x and its
    // flat face looks sideways, away from the body. The tower shield is a box already thin in x
    // and needs no turn.
    Quat facingOut = Quat::AngleAxis(90, Vec3::Forward());
    if (look.shield == "round")
      Wear(TurnedPart(lower, "shield", {-0.05f, -0.08f, 0.02f}, facingOut, Shape::Cylinder,
                      {0.3f, 0.03f, 0.3f}, sc),
           look.shieldColor);
    else
      Wear(Part(lower, Shape::Box, {0.03f, 0.42f, 0.26f}, {-0.055f, -0.08f, 0.03f}, sc), look.shieldColor);
  }
}

// Thigh, calf and foot nest like the arm's bones, each box hanging below its joint so that it
// swings from its upper end.
void BuildLeg(SceneObject& pelvis, const CharacterLook& look, float side) {
  const char* s = side < 0 ? "_l" : "_r";
  auto name = [&](const char* base) { return std::string(base) + s; };
  Color legs = ColorOr(look.legs, Color{0.35f, 0.25f, 0.2f});
  Color boots = ColorOr(look.boots, Color{0.2f, 0.15f, 0.1f});
  SceneObject& thigh = Bone(pelvis, name("thigh").c_str(), {side * 0.065f, -0.02f, 0});
  Part(thigh, Shape::Box, {0.085f, 0.2f, 0.09f}, {0, -0.1f, 0}, legs);
  SceneObject& calf = Bone(thigh, name("calf").c_str(), {0, -0.2f, 0});
  Part(calf, Shape::Box, {0.075f, 0.18f, 0.08f}, {0, -0.09f, 0}, boots);
  // The leg must add up to the pelvis height set in BuildCharacter: 0.42 less 0.02, 0.2 and 0.18
  // puts this joint at 0.02, and half the foot's 0.045 height brings the sole to about 0. Change
  // one of these lengths and the figure sinks or floats.
  SceneObject& foot = Bone(calf, name("foot").c_str(), {0, -0.18f, 0});
  Part(foot, Shape::Box, {0.08f, 0.045f, 0.15f}, {0, -0.0f, 0.035f}, boots);
}

// Gear, slung shield and cape are chosen independently and can all be present. The colour of the
// gear also serves as the fallback for the other two.
void BuildBack(SceneObject& spine03, const CharacterLook& look) {
  Color c = ColorOr(look.backColor, Color{0.4f, 0.3f, 0.2f});
  if (look.back == "quiver") {
    TurnedPart(spine03, "quiver", {0.06f, -0.02f, -0.1f}, Quat::AngleAxis(-20, Vec3::Forward()),
               Shape::Cylinder, {0.07f, 0.3f, 0.07f}, c);
    // The cone sits on the mouth of the tilted quiver: half its length of 0.3, turned by 20
    // degrees, ends near x 0.11 and y 0.12, just under the cone's base at y 0.13.
    Part(spine03, Shape::Cone, {0.05f, 0.06f, 0.05f}, {0.11f, 0.16f, -0.1f}, Color{0.95f, 0.95f, 0.9f});
  } else if (look.back == "bag") {
    Part(spine03, Shape::Sphere, {0.2f, 0.2f, 0.14f}, {0, -0.06f, -0.13f}, c);
  } else if (look.back == "pack") {
    Part(spine03, Shape::Box, {0.2f, 0.22f, 0.09f}, {0, -0.06f, -0.12f}, c);
  }
  if (look.shield == "back")
    Wear(Part(spine03, Shape::Box, {0.24f, 0.3f, 0.03f}, {0, -0.08f, -0.11f}, LookColor(look.shieldColor, c)),
         look.shieldColor);
  // Its centre at z -0.095 lies between the tabard's back panel at -0.084 and a slung shield at
  // -0.11, so from behind it covers the panel and the shield covers it. Keep that order when
  // moving any of them.
  if (!look.cape.empty())
    Wear(Part(spine03, Shape::Box, {0.26f * look.bulk, 0.4f, 0.02f}, {0, -0.16f, -0.095f},
              LookColor(look.cape, c)),
         look.cape);
}

}  // namespace

void BuildCharacter(SceneObject& root, const CharacterLook& look) {
  // The skin and the Animator share this object on purpose: Unit::SetColor starts from its
  // animator's object to find the skin it tints.
  root.AddComponent<host::SkinnedMeshRenderer>();
  root.AddComponent<host::Animator>().controller = "Character";
  Color tunic = ColorOr(look.tunic, Color{0.5f, 0.4f, 0.3f});
  Color legs = ColorOr(look.legs, Color{0.35f, 0.25f, 0.2f});
  Color skin = ColorOr(look.skin, Color{0.95f, 0.76f, 0.6f});

  // The unit stands half a unit above the column top; the feet stand on it.
  SceneObject& boneRoot = Bone(root, "root", {0, -0.5f, 0});
  // The scale applies below the bone root, which itself stays at foot level, so a bigger figure
  // grows upwards from its feet. With build 1.1 the factor is 1.32 and the pelvis stands 0.55
  // above them instead of 0.42.
  const float scale = look.build * kFigureScale;
  boneRoot.SetLocalScale({scale, scale, scale});
  SceneObject& pelvis = Bone(boneRoot, "pelvis", {0, 0.42f, 0});
  Part(pelvis, Shape::Box, {0.22f * look.bulk, 0.1f, 0.14f}, {}, legs);
  SceneObject& spine01 = Bone(pelvis, "spine_01", {0, 0.05f, 0});
  SceneObject& spine02 = Bone(spine01, "spine_02", {0, 0.08f, 0});
  // Bulk widens the torso in x only; its depth stays at 0.16, which the z offsets of the tabard,
  // cape and back gear count on.
  Part(spine02, Shape::Box, {0.26f * look.bulk, 0.23f, 0.16f}, {0, 0.05f, 0}, tunic);
  // A panel on the chest and one on the back, each its own thin shape just proud of the tunic:
  // figures are drawn back to front by their shapes' centres, so a shell around the torso would
  // sink behind it.
  if (!look.tabard.empty())
    for (float side : {1.0f, -1.0f})
      Wear(Part(spine02, Shape::Box, {0.2f * look.bulk, 0.21f, 0.012f}, {0, 0.045f, side * 0.084f},
                LookColor(look.tabard, tunic)),
           look.tabard);
  SceneObject& spine03 = Bone(spine02, "spine_03", {0, 0.12f, 0});
  SceneObject& neck = Bone(spine03, "neck_01", {0, 0.05f, 0});
  Part(neck, Shape::Cylinder, {0.07f, 0.05f, 0.07f}, {}, skin);
  SceneObject& head = Bone(neck, "head", {0, 0.04f, 0});
  Part(head, Shape::Sphere, {0.17f, 0.18f, 0.17f}, {0, 0.07f, 0}, skin);
  // Eyes, so the facing reads from above.
  Part(head, Shape::Box, {0.1f, 0.02f, 0.01f}, {0, 0.085f, 0.083f}, Color{0.15f, 0.1f, 0.1f});
  BuildHeadgear(head, look);
  BuildArm(spine03, look, -1);
  BuildArm(spine03, look, +1);
  BuildBack(spine03, look);
  BuildLeg(pelvis, look, -1);
  BuildLeg(pelvis, look, +1);
}

namespace {

void BuildSword(SceneObject& root) {
  // Held in the hanging hand, the blade points forward and a little up.
  root.SetLocalRotation(Quat::AngleAxis(-20, Vec3::Right()));
  // The blade runs from z 0.03 to 0.45, with the guard at its foot and the grip reaching back
  // through the hand at the origin.
  Part(root, Shape::Box, {0.035f, 0.012f, 0.42f}, {0, 0, 0.24f}, Color{0.85f, 0.87f, 0.9f}, false);
  Part(root, Shape::Box, {0.13f, 0.025f, 0.03f}, {0, 0, 0.03f}, Color{0.75f, 0.6f, 0.2f}, false);
  Part(root, Shape::Box, {0.025f, 0.025f, 0.07f}, {0, 0, -0.02f}, Color{0.35f, 0.2f, 0.1f}, false);
}

// A grip in the hand and two limbs bent back to the string, so the bow reads as a bow from the
// side and not as a stick.
void BuildBow(SceneObject& root) {
  Color wood{0.55f, 0.35f, 0.15f};
  Part(root, Shape::Box, {0.035f, 0.14f, 0.04f}, {0, 0, 0.1f}, wood, false);
  const float limb = 0.16f, bend = 26;
  for (float side : {1.0f, -1.0f}) {
    SceneObject& holder = Bone(root, side > 0 ? "limb_upper" : "limb_lower", {0, side * 0.065f, 0.1f});
    holder.SetLocalRotation(Quat::AngleAxis(side * bend, Vec3::Right()));
    Part(holder, Shape::Box, {0.028f, limb, 0.03f}, {0, side * limb * 0.5f, 0}, wood, false);
  }
  Part(root, Shape::Box, {0.006f, 0.5f, 0.006f}, {0, 0, 0.03f}, Color{0.95f, 0.95f, 0.9f}, false);
}

void BuildGun(SceneObject& root) {
  Part(root, Shape::Box, {0.05f, 0.06f, 0.2f}, {0, 0, 0.02f}, Color{0.45f, 0.28f, 0.12f}, false);
  Part(root, Shape::Box, {0.035f, 0.035f, 0.45f}, {0, 0.01f, 0.3f}, Color{0.25f, 0.25f, 0.28f}, false);
}

// A horse under the rider: its back at the rider's hips, so the rider's legs sit in the saddle.
void BuildHorse(SceneObject& root) {
  // The horse has an Animator of its own, which the unit keeps apart from the rider's.
  root.AddComponent<host::Animator>().controller = "Horse";
  Color coat{0.45f, 0.28f, 0.15f}, mane{0.18f, 0.11f, 0.06f}, hoof{0.12f, 0.1f, 0.08f};
  // An object's scale does not act on its own position, so the height of 0.45 is multiplied here:
  // foot level -0.5 plus 0.54 puts the body's centre at 0.04.
  SceneObject& body = Bone(root, "body", {0, -0.5f + 0.45f * kFigureScale, 0});
  body.SetLocalScale({kFigureScale, kFigureScale, kFigureScale});
  Part(body, Shape::Box, {0.3f, 0.26f, 0.72f}, {}, coat, false);
  Part(body, Shape::Box, {0.32f, 0.05f, 0.3f}, {0, 0.14f, 0}, Color{0.55f, 0.1f, 0.1f},
       false);  // saddle cloth
  SceneObject& neck = Bone(body, "neck", {0, 0.1f, 0.33f});
  neck.SetLocalRotation(Quat::AngleAxis(-35, Vec3::Right()));
  Part(neck, Shape::Box, {0.14f, 0.14f, 0.3f}, {0, 0, 0.12f}, coat, false);
  Part(neck, Shape::Box, {0.04f, 0.06f, 0.28f}, {0, 0.08f, 0.1f}, mane, false);
  SceneObject& head = Bone(neck, "head", {0, 0, 0.27f});
  // This adds to the neck's turn: -35 raises the neck, and +60 on top of it leaves the muzzle
  // pointing 25 degrees below level.
  head.SetLocalRotation(Quat::AngleAxis(60, Vec3::Right()));
  Part(head, Shape::Box, {0.12f, 0.13f, 0.24f}, {0, 0, 0.08f}, coat, false);
  const struct {
    const char* name;
    Vec3 at;
  } legs[] = {{"leg_fl", {-0.1f, -0.1f, 0.27f}},
              {"leg_fr", {0.1f, -0.1f, 0.27f}},
              {"leg_bl", {-0.1f, -0.1f, -0.27f}},
              {"leg_br", {0.1f, -0.1f, -0.27f}}};
  for (const auto& l : legs) {
    // The bone is at the top of the leg and both shapes hang below it, so the leg swings from the
    // body with its hoof.
    SceneObject& leg = Bone(body, l.name, l.at);
    Part(leg, Shape::Box, {0.07f, 0.3f, 0.07f}, {0, -0.15f, 0}, coat, false);
    Part(leg, Shape::Box, {0.075f, 0.05f, 0.085f}, {0, -0.29f, 0.005f}, hoof, false);
  }
  SceneObject& tail = Bone(body, "tail", {0, 0.06f, -0.36f});
  // The tail hangs down from its bone, and this turn swings its tip backwards, clear of the hind
  // legs.
  tail.SetLocalRotation(Quat::AngleAxis(30, Vec3::Right()));
  Part(tail, Shape::Box, {0.05f, 0.26f, 0.05f}, {0, -0.12f, 0}, mane, false);
}

}  // namespace

// Hidden parts are painted too. The mark stays on them, so a model can be painted again in another
// colour.
void PaintTeamParts(SceneObject& model, Color color) {
  for (host::MeshRenderer* r : model.GetComponentsInChildren<host::MeshRenderer>(true))
    if (IsTeamPart(*r)) r->material.baseColor = color;
}

bool IsTeamPart(const host::MeshRenderer& part) {
  return part.material.name == kTeamMaterial;
}

void RegisterCharacterArt(host::Templates& templates) {
  namespace fs = std::filesystem;
  // With an error code given, a missing folder yields an empty walk instead of an exception, and
  // the built-in templates below are still registered.
  std::error_code ec;
  const fs::path dir = host::Assets::Root() / "Characters";
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    const std::string resource = "Characters/" + name + ".json";
    auto text = host::Assets::ReadText(resource);
    if (!text) continue;
    CharacterLook look;
    try {
      // A file that parses to no value gets the default look, while one that throws is logged and
      // gets no template.
      look = records::FromJson<CharacterLook>(*text, resource).value_or(CharacterLook{});
    } catch (const std::exception& e) {
      host::Log::Error(e.what());
      continue;
    }
    // The look is captured by value because the builder runs long after this loop's variable is
    // gone. The file is not read again, so later edits to it don't show until the next
    // registration.
    templates.Register("Characters/" + name, [look](SceneObject& root) { BuildCharacter(root, look); });
  }
  templates.Register("Weapons/Sword", BuildSword);
  templates.Register("Weapons/Bow", BuildBow);
  templates.Register("Weapons/Gun", BuildGun);
  templates.Register("Horses/Horse", BuildHorse);
  // The Bullet component starts with speed and life at 0; Unit::InitBullet looks it up on the new
  // object and fills both in.
  templates.Register("Bullets/Arrow", [](SceneObject& root) {
    root.AddComponent<Bullet>();
    Part(root, Shape::Box, {0.02f, 0.02f, 0.34f}, {}, Color{0.55f, 0.4f, 0.2f}, false);
    Part(root, Shape::Cone, {0.045f, 0.07f, 0.045f}, {0, 0, 0.19f}, Color{0.7f, 0.7f, 0.75f}, false);
  });
  templates.Register("Bullets/Ball", [](SceneObject& root) {
    root.AddComponent<Bullet>();
    Part(root, Shape::Sphere, {0.1f, 0.1f, 0.1f}, {}, Color{0.12f, 0.12f, 0.14f}, false);
  });
}

}  // namespace game
