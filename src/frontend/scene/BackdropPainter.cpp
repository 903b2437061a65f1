/*
 * Decides for each pass whether the still part is restored, recorded or simply painted along with
 * the rest. Paint signs the camera, view, seams and columns, then compares: a signature the
 * backdrop holds restores its picture, one that differs from the last remembered is painted in a
 * single pass, and a repeated one records a new picture. After restoring or recording, the
 * remaining items are painted with their keys tested against the picture's.
 */
#include "frontend/scene/BackdropPainter.h"

#include "frontend/paint/Canvas.h"
#include "frontend/scene/ColumnGrid.h"
#include "platform/host/Camera.h"

namespace frontend {

void BackdropPainter::Keep(bool keep) {
  keep_ = keep;
  backdrop_.Drop();
}

bool BackdropPainter::Paint(const host::Camera& camera, SceneView& scene, ItemPainter& items) {
  if (!keep_ || !camera.clearBackground || scene.grid->Cells().empty()) return false;
  for (const PaintItem& item : scene.items)
    if (item.tier == kColumn && scene.Mesh(item.index).color.a < 0.999f) return false;
  SurfaceFill* fill = scene.canvas->TakeFill();
  if (!fill) return false;
  Sign(camera, scene);
  if (backdrop_.Holds(*fill)) {
    backdrop_.Restore(*fill);
    // The columns are not painted on this path, so what painting them would have recorded is put
    // back; PaintShadow takes its colour from cellTop and skips a cell whose alpha is 0.
    scene.cellTop = cellTop_;
    scene.shapes += shapes_;
  } else if (!backdrop_.Settled()) {
    // With a scene that stays still, the first frame comes through here, the second records the
    // picture and the third restores it.
    backdrop_.Remember();
    scene.DrawSky();
    for (const PaintItem& item : scene.items) items.Paint(scene, item);
    return true;
  } else {
    scene.DrawSky();
    fill->UseKeys(backdrop_.StartKeys(*fill), SurfaceFill::Keys::Write);
    const int before = scene.shapes;
    for (const PaintItem& item : scene.items) {
      if (item.tier != kColumn && item.tier != kGrout) continue;
      fill->SetKey(item.group);
      items.Paint(scene, item);
    }
    // Saved before any moving item is drawn, so none of them gets into the picture.
    backdrop_.Save(*fill);
    cellTop_ = scene.cellTop;
    shapes_ = scene.shapes - before;
  }
  // An item of group 5 now leaves a pixel with key 3 alone, but paints over one with key 7 or one
  // still at infinity.
  fill->UseKeys(backdrop_.Keys(), SurfaceFill::Keys::Test, backdrop_.TileFloors());
  for (const PaintItem& item : scene.items) {
    if (item.tier == kColumn || item.tier == kGrout) continue;
    fill->SetKey(item.group);
    items.Paint(scene, item);
  }
  fill->UseKeys(nullptr, SurfaceFill::Keys::Off);
  return true;
}

void BackdropPainter::Sign(const host::Camera& camera, const SceneView& scene) {
  const View& view = scene.view;
  Backdrop& b = backdrop_;
  b.BeginSignature();
  b.Add(&camera);
  b.Add(camera.cullingMask);
  for (float v : {view.position.x,
                  view.position.y,
                  view.position.z,
                  view.right.x,
                  view.right.y,
                  view.right.z,
                  view.up.x,
                  view.up.y,
                  view.up.z,
                  view.forward.x,
                  view.forward.y,
                  view.forward.z,
                  view.viewWidth,
                  view.viewHeight,
                  view.width,
                  view.height,
                  view.nearClip,
                  view.farClip,
                  view.fog ? 1.0f : 0.0f,
                  view.sky.top.r,
                  view.sky.top.g,
                  view.sky.top.b,
                  view.sky.bottom.r,
                  view.sky.bottom.g,
                  view.sky.bottom.b,
                  scene.fogNear,
                  scene.fogFar,
                  scene.grid->Spacing()})
    b.Add(v);
  for (const PaintItem& item : scene.items) {
    // Shadows and things are left out: they are painted over the picture, so their moving must not
    // make it stale.
    if (item.tier != kColumn && item.tier != kGrout) continue;
    b.Add(static_cast<uint32_t>(item.tier));
    b.Add(item.index);
    b.Add(item.group);
    b.Add(item.depth);
    if (item.tier != kColumn) continue;
    const PosedMesh& m = scene.Mesh(item.index);
    const MeshForm& r = m.form;
    const Transform& w = m.world;
    for (float v :
         {w.position.x, w.position.y, w.position.z,  w.rotation.x, w.rotation.y, w.rotation.z, w.rotation.w,
          w.scale.x,    w.scale.y,    w.scale.z,     r.offset.x,   r.offset.y,   r.offset.z,   r.size.x,
          r.size.y,     r.size.z,     r.cornerAngle, m.color.r,    m.color.g,    m.color.b,    m.color.a})
      b.Add(v);
  }
}

}  // namespace frontend
