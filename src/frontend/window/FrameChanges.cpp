/*
 * Decides whether a frame is worth painting by holding two snapshots of what would be drawn: now_,
 * refilled by each call to Changed, and shown_, the one on the screen. Changed takes the new
 * snapshot and compares it with shown_; once the frame is painted, Keep makes it the reference.
 * Small drifts are therefore measured from the drawn picture, not from the previous look. Cameras
 * and interface lists are compared exactly, while meshes and shadows get a tolerance in pixels,
 * scaled by the closest camera that sees their layer.
 */
#include "frontend/window/FrameChanges.h"

#include <algorithm>
#include <utility>

#include "frontend/scene/ShapeMesh.h"
#include "platform/host/Camera.h"
#include "platform/host/Layers.h"
#include "platform/host/Runtime.h"

namespace frontend {

using host::Vec3;

namespace {

// The most screen pixels one world unit takes in `camera`, across or up; 0 for a camera that
// shows nothing, and a huge figure for one so close that any move shows.
float PixelsPerUnit(const host::Camera& camera) {
  const host::ScreenSize& s = camera.Screen();
  if (camera.orthographicSize <= 0) return 1e30f;
  const float up = static_cast<float>(s.height) / camera.ViewHeight();
  const float across = static_cast<float>(s.width) / camera.ViewWidth();
  // The larger scale wins, so movement along the finer axis is not underrated when the two differ.
  return std::max(up, across);
}

}  // namespace

// `out` is reused from frame to frame, so every part of it is overwritten, cleared or resized
// here; clearing keeps the vectors' storage for the next look.
void FrameChanges::Take(const host::Runtime& runtime, Look& out) {
  out.width = runtime.Screen().width;
  out.height = runtime.Screen().height;
  out.fog = runtime.Settings().FogShown();
  out.cameras.clear();
  // The layer scales are built up with max below, so they must start from 0. A layer no camera
  // shows stays at 0, and movement on it then never counts.
  out.pixelsPerUnit.fill(0);
  size_t interfaces = 0;
  for (const host::Camera* c : runtime.Cameras()) {
    const host::SceneObject& o = c->Object();
    out.cameras.push_back({c, o.Position(), o.Rotation(), o.LossyScale(), c->orthographicSize, c->nearClip,
                           c->farClip, c->fixedAspect, c->order, c->cullingMask, c->background,
                           c->clearBackground, c->Screen().width, c->Screen().height});
    const float ppu = PixelsPerUnit(*c);
    for (int layer = 0; layer < 32; ++layer)
      if (c->cullingMask & (1u << layer)) out.pixelsPerUnit[layer] = std::max(out.pixelsPerUnit[layer], ppu);
    if (c->cullingMask & host::Layers::Mask(host::Layers::UI)) {
      if (out.interface.size() <= interfaces) out.interface.emplace_back();
      out.interface[interfaces++] = widgets::BuildDrawList(runtime, *c);
    }
  }
  // Drops lists left from an earlier look with more interface cameras, which would otherwise be
  // compared as if they were current.
  out.interface.resize(interfaces);

  posed_.Build(runtime);
  out.meshes.clear();
  for (const PosedMesh& m : posed_.Meshes()) {
    const host::MeshRenderer& r = *m.renderer;
    const Vec3 half = ShapeScale(r.shape, r.size);
    // Taking the centre away again leaves only the axis: with no offset, a world that just shifts
    // x by 5 and a half.x of 2, the centre lies at 5 and the first axis is 7 - 5 = 2.
    const Vec3 centre = m.world.Apply(r.offset);
    out.meshes.push_back({&r,
                          r.shape,
                          r.size,
                          r.offset,
                          r.cornerAngle,
                          m.color,
                          m.layer,
                          {centre, m.world.Apply(r.offset + Vec3{half.x, 0, 0}) - centre,
                           m.world.Apply(r.offset + Vec3{0, half.y, 0}) - centre,
                           m.world.Apply(r.offset + Vec3{0, 0, half.z}) - centre}});
  }
  out.shadows.clear();
  for (const PosedFigure& f : posed_.Figures())
    out.shadows.push_back({static_cast<int>(f.rig), f.mounted, f.layer, f.hipHeight, f.position, f.forward});
}

bool FrameChanges::MeshMoved(const MeshLook& a, const MeshLook& b, float pixelsPerUnit) const {
  // The farthest any point of the unit cube went: the largest at one of its corners.
  const Vec3 centre = a.frame[0] - b.frame[0];
  // A corner is the centre plus or minus each axis, so the differences of centre and axes are
  // enough to give each corner's movement.
  const Vec3 axes[3] = {a.frame[1] - b.frame[1], a.frame[2] - b.frame[2], a.frame[3] - b.frame[3]};
  float worst = 0;
  for (int corner = 0; corner < 8; ++corner) {
    Vec3 d = centre;
    // Each bit of `corner` picks one axis's sign: 5 is binary 101, so +x, -y, +z.
    for (int i = 0; i < 3; ++i) d = corner & (1 << i) ? d + axes[i] : d - axes[i];
    worst = std::max(worst, d.SqrLength());
  }
  // Both sides are squared, which spares a root. At 100 pixels per unit a corner 0.004 units off
  // gives 0.16 against 0.25 and is still; 0.006 gives 0.36 and draws.
  return worst * pixelsPerUnit * pixelsPerUnit > kStillPixels * kStillPixels;
}

bool FrameChanges::Differs(const Look& now, const Look& shown) const {
  if (now.width != shown.width || now.height != shown.height || now.fog != shown.fog) return true;
  if (now.cameras != shown.cameras || now.interface != shown.interface) return true;
  // Equal sizes are needed before the loops below, which index both snapshots together. Entries
  // are matched by position, so the same meshes in another order count as a change.
  if (now.meshes.size() != shown.meshes.size() || now.shadows.size() != shown.shadows.size()) return true;
  for (size_t i = 0; i < now.meshes.size(); ++i) {
    const MeshLook& a = now.meshes[i];
    const MeshLook& b = shown.meshes[i];
    if (a.renderer != b.renderer || a.shape != b.shape || a.size != b.size || a.offset != b.offset ||
        a.cornerAngle != b.cornerAngle || a.color != b.color || a.layer != b.layer)
      return true;
    // A layer outside 0 to 31 borrows layer 0's scale, which keeps the index inside the array.
    const int layer = a.layer >= 0 && a.layer < 32 ? a.layer : 0;
    if (MeshMoved(a, b, now.pixelsPerUnit[layer])) return true;
  }
  for (size_t i = 0; i < now.shadows.size(); ++i) {
    const ShadowLook& a = now.shadows[i];
    const ShadowLook& b = shown.shadows[i];
    if (a.rig != b.rig || a.mounted != b.mounted || a.layer != b.layer || a.hipHeight != b.hipHeight)
      return true;
    const int layer = a.layer >= 0 && a.layer < 32 ? a.layer : 0;
    // A shadow reaches about a hip's height from the figure's root.
    const float moved = (a.position - b.position).Length() + a.hipHeight * (a.forward - b.forward).Length();
    // Plain lengths here, not squares: at 100 pixels per unit, a root 0.003 off plus a forward
    // 0.001 off at hip height 1 makes 0.4 pixels, still.
    if (moved * now.pixelsPerUnit[layer] > kStillPixels) return true;
  }
  return false;
}

bool FrameChanges::Changed(const host::Runtime& runtime) {
  // Taken even when nothing is kept, because Keep needs this frame's look in now_.
  Take(runtime, now_);
  return !kept_ || Differs(now_, shown_);
}

// Call it once after a Changed: the swap leaves the older look in now_, so a second call in a row
// would bring that one back as the reference.
void FrameChanges::Keep() {
  std::swap(now_, shown_);
  kept_ = true;
}

}  // namespace frontend
