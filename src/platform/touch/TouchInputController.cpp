/*
 * Runs a small state machine once per tick that turns the input snapshot into camera moves. A
 * press remembers its screen and ground points, and a drag or pinch then holds one ground point,
 * the anchor, under the pointer or the fingers' midpoint. Panning and zooming share one step: find
 * which ground point is under the screen point now, shift the camera by the difference, then clamp
 * the view. The order within a tick matters, because the wheel, the press, the listeners and the
 * pan all depend on where the camera stands.
 */
#include "platform/touch/TouchInputController.h"

#include <algorithm>
#include <cmath>

#include "platform/host/Runtime.h"

namespace touch {

host::Camera* TouchInputController::DrivenCamera() const {
  if (host::Camera* c = camera.Get()) return c;
  return GetRuntime().MainCamera();
}

float TouchInputController::DragThresholdPixels() const {
  return dragThreshold * static_cast<float>(GetRuntime().Screen().height) / kReferenceScreenHeight;
}

std::optional<host::Vec3> TouchInputController::GroundPoint(const host::Camera& camera, host::Vec2 screen) {
  host::Ray ray = camera.ScreenPointToRay(screen);
  // A ray almost level with the ground would make the division below blow up.
  if (std::fabs(ray.direction.y) < 1e-6f) return std::nullopt;
  // Solves for height zero: from height 10 with direction.y -0.5 the distance is 20. Setting y to
  // 0 afterwards removes the rounding left over.
  host::Vec3 p = ray.At(-ray.origin.y / ray.direction.y);
  p.y = 0;
  return p;
}

void TouchInputController::OnTick() {
  const host::InputSnapshot& in = GetRuntime().Input();
  host::Camera* cam = DrivenCamera();
  if (!cam) {
    OnDisabled();
    return;
  }
  // Watches this object's lifetime, because raising `OnDragStart` can run code that destroys it.
  host::Ref<TouchInputController> self(this);

  // The wheel comes before the press, so a press in the same tick records its ground point with
  // the zoomed camera. At the default speed one notch scales the size by about 0.905.
  if (in.wheel != 0)
    ZoomAbout(*cam, in.pointerPosition, cam->orthographicSize * std::exp(-zoomSpeed * in.wheel));
  if (in.pointerDown) BeginPress(*cam, in.pointerPosition);

  // Without a followed press, extra fingers do nothing. A second finger starts a pinch whatever
  // the distance moved, and that first tick only records the starting distance and anchor.
  if (gesture_ != Gesture::None && in.fingerCount >= 2) {
    if (gesture_ == Gesture::Pinch) {
      Pinch(*cam, in.fingers[0].position, in.fingers[1].position);
    } else {
      BeginPinch(*cam, in.fingers[0].position, in.fingers[1].position);
      ReportDragStart();
    }
  } else if (gesture_ == Gesture::Pinch) {
    // Down to one finger: it drags on from where it is, without a jump.
    gesture_ = Gesture::Drag;
    if (auto here = GroundPoint(*cam, in.pointerPosition)) {
      anchor_ = *here;
      haveAnchor_ = true;
    }
  } else if (gesture_ == Gesture::Press &&
             (in.pointerPosition - pressScreen_).Length() > DragThresholdPixels()) {
    gesture_ = Gesture::Drag;
    // A press that hit no ground still becomes a drag and is reported, but it has no anchor and so
    // does not move the camera.
    haveAnchor_ = pressGround_.has_value();
    if (haveAnchor_) anchor_ = *pressGround_;
    ReportDragStart();
  }
  // A listener may have switched this off, or destroyed it.
  if (!self || !IsActiveAndEnabled()) return;
  if (gesture_ == Gesture::Drag && haveAnchor_) KeepUnder(*cam, anchor_, in.pointerPosition);

  // Cleared last, so the tick of the release still pans to the final pointer position.
  if (!in.pointerHeld) {
    gesture_ = Gesture::None;
    reported_ = false;
  }
}

// With no input a tick only ends a gesture, and drops the anchor when there is no camera.
bool TouchInputController::TickWaits() const {
  // A finished drag leaves its anchor set until the next press, which is harmless to keep while
  // there is a camera.
  return gesture_ == Gesture::None && !reported_ && (!haveAnchor_ || DrivenCamera());
}

void TouchInputController::OnDisabled() {
  gesture_ = Gesture::None;
  reported_ = false;
  haveAnchor_ = false;
}

void TouchInputController::BeginPress(const host::Camera& cam, host::Vec2 screen) {
  gesture_ = Gesture::Press;
  reported_ = false;
  haveAnchor_ = false;
  pressScreen_ = screen;
  pressTime_ = GetRuntime().GetTime().unscaledTime;
  pressGround_ = GroundPoint(cam, screen);
}

void TouchInputController::ReportDragStart() {
  if (reported_) return;
  reported_ = true;
  const bool longTap = GetRuntime().GetTime().unscaledTime - pressTime_ > longTapTime;
  // A press that hit no ground is reported at the origin.
  OnDragStart.Raise(pressGround_.value_or(host::Vec3{}), longTap);
}

void TouchInputController::BeginPinch(const host::Camera& cam, host::Vec2 a, host::Vec2 b) {
  gesture_ = Gesture::Pinch;
  pinchDistance_ = (a - b).Length();
  if (auto mid = GroundPoint(cam, (a + b) * 0.5f)) {
    anchor_ = *mid;
    haveAnchor_ = true;
  }
}

void TouchInputController::Pinch(host::Camera& cam, host::Vec2 a, host::Vec2 b) {
  // Fingers going from 100 to 200 pixels apart halve the size, 5 to 2.5. Distances under one pixel
  // leave it alone, which also avoids dividing by zero.
  const float distance = (a - b).Length();
  // Relative to the last frame, so a pinch that hit a limit answers at once when it turns back.
  if (distance >= 1 && pinchDistance_ >= 1)
    cam.orthographicSize =
        std::max(minSize, std::min(cam.orthographicSize * pinchDistance_ / distance, maxSize));
  pinchDistance_ = distance;
  // Follows the size change, since that alone shifts the ground under the midpoint.
  if (haveAnchor_) KeepUnder(cam, anchor_, (a + b) * 0.5f);
}

void TouchInputController::KeepUnder(host::Camera& cam, host::Vec3 anchor, host::Vec2 screen) {
  auto now = GroundPoint(cam, screen);
  if (!now) return;
  host::SceneObject& o = cam.Object();
  // With the anchor at x 3 and x 1 now under the pointer, the camera moves by 2. Its height stays,
  // and the clamp afterwards may let the anchor slip at the pan limits.
  o.SetPosition(o.Position() + host::Vec3{anchor.x - now->x, 0, anchor.z - now->z});
  ClampView(cam);
}

void TouchInputController::ZoomAbout(host::Camera& cam, host::Vec2 screen, float size) {
  // Must be taken before the size changes, or there would be no shift to undo.
  auto before = GroundPoint(cam, screen);
  cam.orthographicSize = std::max(minSize, std::min(size, maxSize));
  if (before) KeepUnder(cam, *before, screen);
}

void TouchInputController::ClampView(host::Camera& cam) const {
  const host::ScreenSize& s = GetRuntime().Screen();
  auto centre = GroundPoint(cam, {static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.5f});
  if (!centre) return;
  // The corners are sorted because std::clamp needs its low bound first. The y of the pan corners
  // bounds the ground's z.
  const float x = std::clamp(centre->x, std::min(panMin.x, panMax.x), std::max(panMin.x, panMax.x));
  const float z = std::clamp(centre->z, std::min(panMin.y, panMax.y), std::max(panMin.y, panMax.y));
  host::SceneObject& o = cam.Object();
  o.SetPosition(o.Position() + host::Vec3{x - centre->x, 0, z - centre->z});
}

}  // namespace touch
