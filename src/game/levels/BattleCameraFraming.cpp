/*
 * Fits the camera to a box measured in its own view plane. Frame places the designed camera,
 * FieldBox projects the field onto the camera's right and up axes, and the fit then slides and
 * zooms the camera. Frame also records the screen, free area, position and size it used, and
 * OnTick compares against them to decide whether to frame again.
 */
#include "game/levels/BattleCameraFraming.h"

#include <algorithm>
#include <cmath>

#include "game/map/HexColumn.h"
#include "game/map/MapCells.h"

namespace game {

ViewBox BattleCameraFraming::FieldBox() const {
  const host::SceneObject& o = Object();
  const host::Vec3 right = o.Rotation() * host::Vec3::Right(), up = o.Rotation() * host::Vec3::Up();
  // Starts inverted so that the first point added sets both min and max.
  ViewBox box{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  auto add = [&](host::Vec3 p) {
    const host::Vec2 v{host::Dot(right, p), host::Dot(up, p)};
    box.min = {std::min(box.min.x, v.x), std::min(box.min.y, v.y)};
    box.max = {std::max(box.max.x, v.x), std::max(box.max.y, v.y)};
  };
  if (values.size > 0) {
    // The designer chose what a landscape window shows: that, wherever the field is.
    const host::Vec3 target{values.target.x, 0, values.target.y};
    // The size is half the view's height, so size 9 reaches 16 to each side.
    const float halfWidth = values.size * 16.0f / 9.0f;
    add(target - right * halfWidth - up * values.size);
    add(target + right * halfWidth + up * values.size);
    return box;
  }
  const HexagonMap* m = map.Get();
  if (!m) return {};
  // The corners of a column top lie this far from its centre.
  const float corner = m->tileSize / std::sqrt(3.0f);
  for (const HexColumn* c : m->Object().GetComponentsInChildren<HexColumn>(true)) {
    const host::Vec3 top = c->Object().Position();
    for (host::Vec3 d : {host::Vec3{corner, 0, 0}, host::Vec3{-corner, 0, 0}, host::Vec3{0, 0, corner},
                         host::Vec3{0, 0, -corner}, host::Vec3{0, HEADROOM, 0}})
      add(top + d);
  }
  return box;
}

void BattleCameraFraming::Frame() {
  host::Camera* cam = Cam();
  const HexagonMap* m = map.Get();
  // Recorded before the return below, so a missing camera or map doesn't make OnTick call Frame
  // again every frame.
  screen_ = GetRuntime().Screen();
  seen_ = CurrentFieldArea();
  if (!cam || !m) return;
  const int columns = static_cast<int>(m->Object().GetComponentsInChildren<HexColumn>(true).size());
  host::SceneObject& o = Object();
  PlaceBattleCamera(o, values, RingsOfColumns(columns), m->tileSize);
  const float designed = cam->orthographicSize;
  const ViewBox box = FieldBox();
  if (box.Empty() || designed <= 0) return;

  const ViewFraming f = FitViewBox(box, seen_, cam->Aspect(), MARGIN);
  // Along the view plane only: the camera keeps its distance from the field.
  const host::Vec3 right = o.Rotation() * host::Vec3::Right(), up = o.Rotation() * host::Vec3::Up();
  const host::Vec3 base = o.Position();
  // Moves by the difference along each axis: a base at 3 along right with the centre at 5 shifts
  // by 2.
  o.SetPosition(base + right * (f.centre.x - host::Dot(right, base)) +
                up * (f.centre.y - host::Dot(up, base)));
  cam->orthographicSize = f.size;
  zoom_ = f.size / designed;
  framedPosition_ = o.Position();
  framedSize_ = f.size;

  if (touch::TouchInputController* t = touchInput.Get()) {
    // Clamped so the framed size stays within the limits: at zoom 2 and framed size 10, a touch
    // minimum of 6 scales to 12 and is cut to 10.
    t->minSize = std::min(touch.minSize * zoom_, f.size);
    t->maxSize = std::max(touch.maxSize * zoom_, f.size);
    // The view centre the framing chose is one the player may pan back to.
    t->panMin = touch.panMin;
    t->panMax = touch.panMax;
    const host::ScreenSize& s = screen_;
    if (auto centre = touch::TouchInputController::GroundPoint(
            *cam, {static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.5f})) {
      // Widened from the level's own limits, reset just above, so repeated framings don't add up.
      // The pan rectangle's y holds world z.
      t->panMin = {std::min(t->panMin.x, centre->x), std::min(t->panMin.y, centre->z)};
      t->panMax = {std::max(t->panMax.x, centre->x), std::max(t->panMax.y, centre->z)};
    }
  }
}

bool BattleCameraFraming::ScreenChanged() const {
  const host::ScreenSize& s = GetRuntime().Screen();
  return s.width != screen_.width || s.height != screen_.height;
}

bool BattleCameraFraming::Untouched() const {
  const host::Camera* cam = Cam();
  return cam && cam->Object().Position() == framedPosition_ && cam->orthographicSize == framedSize_;
}

void BattleCameraFraming::OnTick() {
  if (ScreenChanged()) {
    Frame();
    return;
  }
  FieldArea area = CurrentFieldArea();
  if (area == seen_) return;
  const bool follow = Untouched();
  // Stored even when the camera is left alone, or each later tick would see the same change again.
  seen_ = std::move(area);
  if (follow) Frame();
}

bool BattleCameraFraming::TickWaits() const {
  // True exactly when OnTick would do nothing, so a new trigger there needs its counterpart here.
  return !ScreenChanged() && CurrentFieldArea() == seen_;
}

}  // namespace game
