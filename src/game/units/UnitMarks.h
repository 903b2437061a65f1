// What tells a unit's side and the player's selection apart at a glance, whatever the colour
// vision: a disc in the team's colour under its feet (TeamMark, which also dresses the parts of
// the figure its look gives to the side; whole for the player's side, a ring with notches for
// the other, both edged in dark so they stand out on every ground) and a white ring, broken into dashes and
// wider than the disc, around the selected unit (SelectionRing). Both are children of the unit template.
#pragma once

#include <memory>
#include <string>

#include "game/battle/TeamEnum.h"
#include "platform/host/Behaviour.h"
#include "platform/host/Event.h"
#include "platform/host/Math.h"

namespace game {

class Unit;

// The team palette: a blue and an orange that stay apart in every common colour blindness.
inline constexpr const char* ALLY_TEAM_COLOR = "#2f80ed";
inline constexpr const char* ENEMY_TEAM_COLOR = "#f28c28";

// The disc under a unit's feet in its team's colour (the renderer on its own object). On the
// first frame it adds its dark parts as children: the rim ("Edge", wider in the high-contrast
// look) and, for the other side, the hole and the notches that make its disc a notched ring.
class TeamMark : public host::Behaviour {
 public:
  std::string allyColor = ALLY_TEAM_COLOR, enemyColor = ENEMY_TEAM_COLOR;
  std::string edgeColor = "#141a24";
  float edgeWidth = 0.07f, strongEdgeWidth = 0.13f;  // world units of rim beyond the disc

  host::Color ColorOf(TeamEnum team) const;

  std::unique_ptr<host::Component> Copy() const override {
    auto copy = std::make_unique<TeamMark>();
    copy->allyColor = allyColor;
    copy->enemyColor = enemyColor;
    copy->edgeColor = edgeColor;
    copy->edgeWidth = edgeWidth;
    copy->strongEdgeWidth = strongEdgeWidth;
    return copy;
  }

 protected:
  void OnFirstFrame() override;
  void OnEnabled() override;
  void OnDisabled() override { contrast_.Reset(); }

 private:
  void BuildShape(TeamEnum team, float diameter, float height);
  void ShowContrast();

  host::Subscription<> contrast_;
};

// The colour of the unit's side: its TeamMark's, or the palette's for a unit without one.
host::Color TeamColor(const Unit& unit);

// Shows the ring (its child "Ring") while the battle controller's selection is its unit. It
// follows the selection's announcements, so it costs nothing between them, and builds the ring
// the first time it shows: the battles of the tools never select anything.
class SelectionRing : public host::Behaviour {
 public:
  std::string color = "#ffffff";
  float radius = 0.47f;  // world units around the unit's centre line

  std::unique_ptr<host::Component> Copy() const override {
    auto copy = std::make_unique<SelectionRing>();
    copy->color = color;
    copy->radius = radius;
    return copy;
  }

  // Shows or hides the ring by the selection as it stands now.
  void Refresh();

 protected:
  void OnEnabled() override;
  void OnDisabled() override { selected_.Reset(); }

 private:
  host::SceneObject* BuildRing();

  host::Subscription<> selected_;
};

// Turns the ring slowly about the unit's up axis while it shows: a mark that moves reads as a
// selection, never as a side's disc.
class RingSpin : public host::Behaviour {
 public:
  float degreesPerSecond = 40;

  std::unique_ptr<host::Component> Copy() const override { return std::make_unique<RingSpin>(*this); }

 protected:
  void OnTick() override;
};

// A ring of dashes in `color` edged in dark, `radius` world units across its centre, turning
// slowly: made as the child "Ring" of `parent` (the selection's, the keys' column cursor).
host::SceneObject* AddDashedRing(host::SceneObject& parent, const std::string& color, float radius);

// Puts the selection ring under `unit`: dashes in `color` edged in dark, `radius` world units
// around its centre line, lying just above its disc at `footY`.
void AddSelectionRing(host::SceneObject& unit, const std::string& color, float radius, float footY);

}  // namespace game
