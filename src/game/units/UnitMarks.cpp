/*
 * Builds the flat marks under a unit from simple boxes and cylinders, and keeps them in step with
 * the contrast setting and the player's selection. TeamMark colours its disc and adds the dark
 * parts on its first frame, then only resizes the rim when the contrast changes. SelectionRing
 * listens for selection changes and creates its dashed ring when first needed, afterwards
 * switching it on and off. Both subscribe on enabling and refresh at once, and both find their
 * parts again by child name, so "Edge" and "Ring" must keep those names.
 */
#include "game/units/UnitMarks.h"

#include <cmath>

#include "game/battle/GameManager.h"
#include "game/config/ColorText.h"
#include "game/config/HighContrast.h"
#include "game/units/Unit.h"
#include "platform/host/MeshRenderer.h"
#include "platform/host/Runtime.h"

namespace game {

// Two fallbacks: the mark's own string first, then the palette's. Any team but Enemy takes the
// ally colour.
host::Color TeamMark::ColorOf(TeamEnum team) const {
  return team == TeamEnum::Enemy ? ColorOr(enemyColor, ColorOr(ENEMY_TEAM_COLOR, {}))
                                 : ColorOr(allyColor, ColorOr(ALLY_TEAM_COLOR, {}));
}

void TeamMark::OnFirstFrame() {
  Unit* unit = Object().GetComponentInParent<Unit>();
  auto* r = Object().GetComponent<host::MeshRenderer>();
  if (!unit || !r) return;
  r->material.baseColor = ColorOf(unit->team);
  // An existing "Edge" means the shape is already there, so the parts are not added twice.
  if (!Object().FindChild("Edge")) BuildShape(unit->team, r->size.x, r->size.y);
  // ShowContrast does nothing until the rim exists, so a call from OnEnabled before this point had
  // no effect and is made good here.
  ShowContrast();
}

void TeamMark::OnEnabled() {
  contrast_ = host::Subscription<>(HighContrast::OnChanged, [this] { ShowContrast(); });
  // The setting may have changed while the mark was disabled and not listening.
  ShowContrast();
}

namespace {

host::MeshRenderer& AddPart(host::SceneObject& parent, const char* name, host::Shape shape, host::Vec3 size,
                            float y, host::Color color) {
  auto part = parent.GetRuntime().CreateObject(name, &parent);
  part->SetLocalPosition({0, y, 0});
  auto& r = part->AddComponent<host::MeshRenderer>();
  r.shape = shape;
  r.size = size;
  r.material.baseColor = color;
  return r;
}

}  // namespace

void TeamMark::BuildShape(TeamEnum team, float diameter, float height) {
  const host::Color dark = ColorOr(edgeColor, host::Color{0.08f, 0.1f, 0.14f, 1});
  // Below the disc, so only the part beyond it shows.
  AddPart(Object(), "Edge", host::Shape::Cylinder,
          {diameter + 2 * edgeWidth, height * 0.8f, diameter + 2 * edgeWidth}, -height * 0.3f, dark);
  if (team != TeamEnum::Enemy) return;
  // Just above the disc: a hole in its middle with six notches cut outward from it, so the
  // ring's outer band stays whole in the side's colour however the unit turns.
  const float lift = height * 0.2f, radius = diameter / 2;
  // The hole's radius is 0.42 of the disc's.
  AddPart(Object(), "Hole", host::Shape::Cylinder, {diameter * 0.42f, height, diameter * 0.42f}, lift, dark);
  constexpr int kNotches = 6;
  constexpr float kPi = 3.14159265f;
  for (int i = 0; i < kNotches; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / kNotches;
    const float a = degrees * kPi / 180;
    host::MeshRenderer& notch =
        AddPart(Object(), "Notch", host::Shape::Box, {radius * 0.4f, height, radius * 0.24f}, lift, dark);
    // With a length of 0.4 radius, a notch centred here spans 0.32 to 0.72 of the radius: it
    // overlaps the hole's edge at 0.42 and leaves the band outside it whole.
    const float at = radius * 0.52f;
    // The angle runs from x toward z, but a positive turn about up carries x toward minus z, hence
    // the negated angle below.
    notch.Object().SetLocalPosition({at * std::cos(a), lift, at * std::sin(a)});
    // Its long side (x) along the radius.
    notch.Object().SetLocalRotation(host::Quat::AngleAxis(-degrees, host::Vec3::Up()));
  }
}

void TeamMark::ShowContrast() {
  host::SceneObject* edge = Object().FindChild("Edge");
  const auto* disc = Object().GetComponent<host::MeshRenderer>();
  auto* r = edge ? edge->GetComponent<host::MeshRenderer>() : nullptr;
  if (!r || !disc) return;
  // The size is worked out afresh from the disc, so repeated calls never add up. The default rims
  // widen the diameter by 0.14 or 0.26.
  const float rim = HighContrast::On(GetRuntime()) ? strongEdgeWidth : edgeWidth;
  r->size.x = r->size.z = disc->size.x + 2 * rim;
}

host::Color TeamColor(const Unit& unit) {
  if (const TeamMark* mark = unit.Object().GetComponentInChildren<TeamMark>(true))
    return mark->ColorOf(unit.team);
  // A mark attached to no object will do here, since ColorOf reads only its colour strings.
  return TeamMark{}.ColorOf(unit.team);
}

void SelectionRing::OnEnabled() {
  selected_ = host::Subscription<>(GameManager::OnUnitSelected, [this] { Refresh(); });
  // Catches a selection made or dropped while this was disabled.
  Refresh();
}

void SelectionRing::Refresh() {
  const GameManager* gm = GameManager::instance.Get();
  const Unit* unit = Object().GetComponentInParent<Unit>();
  // Without a controller or a parent unit the ring is hidden, and none is built.
  const bool show = gm && unit && gm->selectedUnit.Get() == unit;
  host::SceneObject* ring = Object().FindChild("Ring");
  if (!ring && show) ring = BuildRing();
  if (ring) ring->SetActive(show);
}

void RingSpin::OnTick() {
  // Taken from the clock instead of summed per frame, so uneven frames cause no drift. At 40
  // degrees a second, 10 seconds give 400, wrapped to 40.
  const auto angle = static_cast<float>(std::fmod(GetRuntime().GetTime().time * degreesPerSecond, 360.0));
  Object().SetLocalRotation(host::Quat::AngleAxis(angle, host::Vec3::Up()));
}

host::SceneObject* SelectionRing::BuildRing() {
  return AddDashedRing(Object(), color, radius);
}

host::SceneObject* AddDashedRing(host::SceneObject& parent, const std::string& color, float radius) {
  host::Runtime& rt = parent.GetRuntime();
  auto ring = rt.CreateObject("Ring", &parent);
  ring->AddComponent<RingSpin>();
  // Wider than the disc and broken into dashes, so it never reads as a side's mark; the dark
  // edge keeps it clear on light sand and stone.
  constexpr int kDashes = 10;
  constexpr float kPi = 3.14159265f;
  // Each dash fills 62% of its tenth of the circle: radius 0.47 gives about 0.295 per tenth and a
  // dash of 0.183.
  const float dash = 2 * kPi * radius / kDashes * 0.62f;
  const host::Color bright = ColorOr(color, host::Color::White()), edge{0.08f, 0.08f, 0.1f, 1};
  for (int i = 0; i < kDashes; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / kDashes;
    const float a = degrees * kPi / 180;
    // Dashes are children of the ring, so RingSpin turns them all by rotating one object.
    auto piece = rt.CreateObject("Dash", ring.Get());
    piece->SetLocalPosition({radius * std::cos(a), 0, radius * std::sin(a)});
    // Each dash lies along the circle: its long side (z) turned tangent to it.
    piece->SetLocalRotation(host::Quat::AngleAxis(-degrees, host::Vec3::Up()));
    auto& under = piece->AddComponent<host::MeshRenderer>();
    under.shape = host::Shape::Box;
    // Larger than the bright box by 0.02 on each side and end, which leaves the dark border.
    under.size = {0.1f, 0.03f, dash + 0.04f};
    under.material.baseColor = edge;
    auto& top = piece->AddComponent<host::MeshRenderer>();
    top.shape = host::Shape::Box;
    top.size = {0.06f, 0.03f, dash};
    // Both boxes are equally thick, so this small lift keeps their top faces from coinciding.
    top.offset = {0, 0.006f, 0};
    top.material.baseColor = bright;
  }
  return ring.Get();
}

void AddSelectionRing(host::SceneObject& unit, const std::string& color, float radius, float footY) {
  auto holder = unit.GetRuntime().CreateObject("Selection", &unit);
  // The holder carries the height; the ring is later built under it with its dashes at local
  // height 0.
  holder->SetLocalPosition({0, footY, 0});
  auto& selection = holder->AddComponent<SelectionRing>();
  selection.color = color;
  selection.radius = radius;
}

}  // namespace game
