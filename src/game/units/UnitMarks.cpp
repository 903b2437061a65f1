#include "game/units/UnitMarks.h"

#include <cmath>

#include "game/battle/GameManager.h"
#include "game/config/ColorText.h"
#include "game/units/Unit.h"
#include "platform/host/MeshRenderer.h"
#include "platform/host/Runtime.h"

namespace game {

host::Color TeamMark::ColorOf(TeamEnum team) const {
  return team == TeamEnum::Enemy ? ColorOr(enemyColor, ColorOr(ENEMY_TEAM_COLOR, {}))
                                 : ColorOr(allyColor, ColorOr(ALLY_TEAM_COLOR, {}));
}

void TeamMark::OnFirstFrame() {
  Unit* unit = Object().GetComponentInParent<Unit>();
  auto* r = Object().GetComponent<host::MeshRenderer>();
  if (!unit || !r) return;
  r->material.baseColor = ColorOf(unit->team);
}

host::Color TeamColor(const Unit& unit) {
  if (const TeamMark* mark = unit.Object().GetComponentInChildren<TeamMark>(true))
    return mark->ColorOf(unit.team);
  return TeamMark{}.ColorOf(unit.team);
}

void SelectionRing::OnEnabled() {
  selected_ = host::Subscription<>(GameManager::OnUnitSelected, [this] { Refresh(); });
  Refresh();
}

void SelectionRing::Refresh() {
  const GameManager* gm = GameManager::instance.Get();
  const Unit* unit = Object().GetComponentInParent<Unit>();
  const bool show = gm && unit && gm->selectedUnit.Get() == unit;
  host::SceneObject* ring = Object().FindChild("Ring");
  if (!ring && show) ring = BuildRing();
  if (ring) ring->SetActive(show);
}

void RingSpin::OnTick() {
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
  const float dash = 2 * kPi * radius / kDashes * 0.62f;
  const host::Color bright = ColorOr(color, host::Color::White()), edge{0.08f, 0.08f, 0.1f, 1};
  for (int i = 0; i < kDashes; ++i) {
    const float degrees = 360.0f * static_cast<float>(i) / kDashes;
    const float a = degrees * kPi / 180;
    auto piece = rt.CreateObject("Dash", ring.Get());
    piece->SetLocalPosition({radius * std::cos(a), 0, radius * std::sin(a)});
    // Each dash lies along the circle: its long side (z) turned tangent to it.
    piece->SetLocalRotation(host::Quat::AngleAxis(-degrees, host::Vec3::Up()));
    auto& under = piece->AddComponent<host::MeshRenderer>();
    under.shape = host::Shape::Box;
    under.size = {0.1f, 0.03f, dash + 0.04f};
    under.material.baseColor = edge;
    auto& top = piece->AddComponent<host::MeshRenderer>();
    top.shape = host::Shape::Box;
    top.size = {0.06f, 0.03f, dash};
    top.offset = {0, 0.006f, 0};
    top.material.baseColor = bright;
  }
  return ring.Get();
}

void AddSelectionRing(host::SceneObject& unit, const std::string& color, float radius, float footY) {
  auto holder = unit.GetRuntime().CreateObject("Selection", &unit);
  holder->SetLocalPosition({0, footY, 0});
  auto& selection = holder->AddComponent<SelectionRing>();
  selection.color = color;
  selection.radius = radius;
}

}  // namespace game
