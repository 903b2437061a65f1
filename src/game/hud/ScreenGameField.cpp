// The places the battle screen's controls take over the battlefield, for the camera's framing.
#include "game/hud/ScreenGame.h"
#include "game/hud/UIUnitIcon.h"
#include "game/hud/UnitIntro.h"
#include "platform/host/Collider.h"
#include "platform/widgets/Anchor.h"

namespace game {
namespace {

widgets::WorldRect Moved(widgets::WorldRect r, host::Vec3 by) {
  r.min = r.min + by;
  r.max = r.max + by;
  return r;
}

// How far an anchored control moves once it is shown and laid out (0 when it is in place).
host::Vec3 ToPinned(const host::SceneObject& o) {
  const auto* anchor = o.GetComponent<widgets::Anchor>();
  std::optional<host::Vec3> at = anchor ? anchor->PinnedPosition() : std::nullopt;
  return at ? *at - o.Position() : host::Vec3{};
}

}  // namespace

void ScreenGame::AddFieldBlocks(std::vector<widgets::WorldRect>& out) const {
  host::SceneObject& screen = Object();
  // Hidden controls count too: the camera keeps still when Delete shows or the bar goes. The
  // introduction of new unit types is a passing caption: it counts while it shows, and once it
  // goes the field takes its room back.
  const UnitIntro* intro = unitIntro.Get(screen);
  for (host::SceneObject* child : screen.Children()) {
    if (intro && child == &intro->Object() && !intro->Shown()) continue;
    const auto* w = child->GetComponent<widgets::Widget>();
    if (w && child->GetComponent<host::BoxCollider>())
      out.push_back(Moved(w->GetWorldRect(), ToPinned(*child)));
  }
  host::SceneObject* group = spawnUnitGrp.Get(screen);
  widgets::Grid* grid = unitIconsContainer.Get(screen);
  if (!group || !grid) return;
  const host::Vec3 groupShift = ToPinned(*group);
  for (host::SceneObject* cell : grid->Object().Children()) {
    const auto* w = cell->GetComponent<widgets::Widget>();
    if (!cell->ActiveSelf() || !w || !cell->GetComponent<UIUnitIcon>()) continue;
    const host::Vec3 local = cell->LocalPosition();
    const host::Vec3 rest = grid->Object().TransformPoint({local.x, 0, local.z});
    const host::Vec3 raised = grid->Object().TransformPoint({local.x, ICON_RAISE, local.z});
    widgets::WorldRect r = Moved(w->GetWorldRect(), rest - cell->Position() + groupShift);
    r.max = r.max + (raised - rest);
    out.push_back(r);
  }
}

}  // namespace game
