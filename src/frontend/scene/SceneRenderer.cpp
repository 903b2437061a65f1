/*
 * Turns the posed scene into one sorted list of paint items per camera and hands it to the
 * painters. Pose fills the mesh and figure lists; each DrawCamera call then builds the view, and
 * Impl collects columns, seams, shadows and other meshes by layer, sorts them, finds the fog range
 * and paints. The painters share one SceneView, whose items point into the meshes, cells or
 * shadows by index, depending on their tier. DrawCamera paints whatever was posed last, so Pose
 * has to come first in a frame.
 */
#include "frontend/scene/SceneRenderer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "frontend/paint/Canvas.h"
#include "frontend/scene/BackdropPainter.h"
#include "frontend/scene/ColumnGrid.h"
#include "frontend/scene/ColumnPainter.h"
#include "frontend/scene/ItemPainter.h"
#include "frontend/scene/PosedScene.h"
#include "frontend/scene/SceneView.h"
#include "platform/host/Runtime.h"

namespace frontend {

using host::Color;
using host::Vec3;

struct SceneRenderer::Impl {
  PosedScene posed;
  ColumnGrid grid;
  SceneView scene;
  ItemPainter painter;
  BackdropPainter backdrop;

  void DrawCamera(const host::Camera& camera);
  void Collect(uint32_t mask);
  void FogRange();
  // Into painting order: far cells first; within one, by tier, then far first, then by index.
  void SortItems();

  // Integer keys keep the comparison a valid ordering even if a distance is NaN, which comparing
  // the floats themselves would not.
  struct Ordered {
    uint64_t first, second;  // the order as two words compared in turn
    uint32_t at;             // the item's place before sorting
  };
  std::vector<Ordered> order;
  std::vector<PaintItem> sorted;
};

namespace {
// Larger floats to smaller words, equal ones (-0 and +0 too) to equal words.
uint32_t Descending(float v) {
  // Adding +0 turns -0 into +0, so both give the same word and the next key decides.
  v += 0.0f;
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  // Setting the top bit of non-negative values and inverting negative ones makes the words rise
  // with the value; the outer inversion reverses that. In hex, 2.0 gives 3FFFFFFF, 1.0 gives
  // 407FFFFF and -1.0 gives BF800000.
  return ~((bits & 0x80000000u) ? ~bits : bits | 0x80000000u);
}
}  // namespace

void SceneRenderer::Impl::SortItems() {
  auto& items = scene.items;
  order.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const PaintItem& item = items[i];
    // The tier only counts between items of exactly equal group, which is why everything over a
    // cell carries that cell's key rather than its own distance.
    order[i] = {static_cast<uint64_t>(Descending(item.group)) << 32 | item.tier,
                static_cast<uint64_t>(Descending(item.depth)) << 32 | item.index, static_cast<uint32_t>(i)};
  }
  // std::sort is not stable, but an index is unique within its tier, so items at equal depth still
  // get one fixed order.
  std::sort(order.begin(), order.end(), [](const Ordered& a, const Ordered& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
  });
  sorted.resize(items.size());
  for (size_t i = 0; i < order.size(); ++i) sorted[i] = items[order[i].at];
  // The swap leaves the old list in `sorted`, so both buffers keep their capacity for the next
  // camera.
  items.swap(sorted);
}

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::KeepBackdrop(bool keep) {
  impl_->backdrop.Keep(keep);
}

void SceneRenderer::Pose(const host::Runtime& runtime) {
  impl_->posed.Build(runtime);
}

int SceneRenderer::DrawCamera(const host::Camera& camera, bool fog, Canvas& canvas) {
  if (canvas.Width() <= 0 || canvas.Height() <= 0) return 0;
  SceneView& scene = impl_->scene;
  scene.view = MakeView(camera, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height()), fog);
  scene.canvas = &canvas;
  scene.meshes = &impl_->posed.Meshes();
  scene.grid = &impl_->grid;
  scene.shapes = 0;
  impl_->DrawCamera(camera);
  scene.canvas = nullptr;
  return scene.shapes;
}

// Sorting and the fog range need the collected items, and cellTop needs the number of cells that
// Collect settles. If the backdrop declines by returning false, the sky and the whole list are
// painted here.
void SceneRenderer::Impl::DrawCamera(const host::Camera& camera) {
  Collect(camera.cullingMask);
  SortItems();
  FogRange();
  scene.cellTop.assign(grid.Cells().size(), Color::Clear());
  if (!backdrop.Paint(camera, scene, painter)) {
    if (camera.clearBackground) scene.DrawSky();
    for (const PaintItem& item : scene.items) painter.Paint(scene, item);
  }
  scene.canvas->Flush();
}

// Columns go first, because the cells that other meshes and shadows are grouped by exist only once
// the grid is finished.
void SceneRenderer::Impl::Collect(uint32_t mask) {
  const View& view = scene.view;
  const auto& meshes = posed.Meshes();
  auto& items = scene.items;
  items.clear();
  scene.shadows.clear();
  grid.Clear();
  scene.meshColumn.assign(meshes.size(), -1);
  scene.columnMesh.clear();
  auto seen = [&](int layer) { return (host::Layers::Mask(layer) & mask) != 0; };

  for (size_t i = 0; i < meshes.size(); ++i) {
    const PosedMesh& m = meshes[i];
    if (m.form.shape != host::Shape::HexPrism || !seen(m.layer)) continue;
    Vec3 top = m.world.Apply(m.form.offset);
    // The prism hangs down from its offset point, so its bottom lies size.y below it in local
    // space, before the world scale applies.
    float bottom = m.world.Apply(m.form.offset - Vec3{0, m.form.size.y, 0}).y;
    scene.meshColumn[i] = grid.AddColumn(top.x, top.z, ColumnRadius(m), top.y, bottom, view.Ground(top));
    // Pushed in step with AddColumn, so that meshColumn and columnMesh stay inverse to each other.
    scene.columnMesh.push_back(static_cast<int>(i));
    items.push_back({0, view.Depth(top), static_cast<uint32_t>(i), kColumn});
  }
  grid.Finish();
  // The group was left at 0 until the cells were known. This has to run while the list holds
  // columns only, since the index of a seam is a cell and not a mesh.
  for (PaintItem& item : items)
    item.group = grid.GetCell(grid.CellOfColumn(scene.meshColumn[item.index])).key;
  for (size_t c = 0; c < grid.Cells().size(); ++c)
    if (ColumnPainter::GroutWidth(grid, grid.GetCell(static_cast<int>(c))) > 0)
      items.push_back({grid.Cells()[c].key, 0, static_cast<uint32_t>(c), kGrout});

  for (size_t i = 0; i < meshes.size(); ++i) {
    const PosedMesh& m = meshes[i];
    if (m.form.shape == host::Shape::HexPrism || !seen(m.layer)) continue;
    Vec3 centre = m.world.Apply(m.form.offset);
    int cell = grid.CellAt(centre.x, centre.z);
    // Off the grid there is no cell key, so the mesh is ordered among the cells by its own
    // distance along the ground.
    float group = cell >= 0 ? grid.GetCell(cell).key : view.Ground(centre);
    items.push_back({group, view.Depth(centre), static_cast<uint32_t>(i), kThing});
  }

  for (const PosedFigure& f : posed.Figures()) {
    if (f.mounted || !seen(f.layer)) continue;
    int cell = grid.CellAt(f.position.x, f.position.z);
    if (cell < 0) continue;
    const ColumnGrid::Cell& c = grid.GetCell(cell);
    // Only while standing on it, or jumping down onto it.
    if (f.position.y < c.topY - 0.2f * f.hipHeight || f.position.y > c.topY + 3 * f.hipHeight) continue;
    Vec3 along = Vec3{f.forward.x, 0, f.forward.z}.Normalized();
    // A figure facing straight up or down has no direction on the ground, so a fixed one keeps
    // `along` a unit vector.
    if (along.SqrLength() == 0) along = Vec3::Forward();
    bool horse = f.rig == Rig::Horse;
    float radius = (horse ? 0.42f : 0.48f) * f.hipHeight;
    Vec3 centre{f.position.x, c.topY, f.position.z};
    // With a hip height of 1, a horse gets radius 0.42 and length 1.008, while other rigs get 0.48
    // for both.
    scene.shadows.push_back({centre, along, radius, horse ? radius * 2.4f : radius, cell});
    items.push_back(
        {c.key, std::numeric_limits<float>::max(), static_cast<uint32_t>(scene.shadows.size() - 1), kShadow});
  }
}

// With columns present they alone set the range, so figures moving about do not shift the fog;
// without them the other meshes do. With no items the range stays inverted, which FogAmount treats
// as no fog.
void SceneRenderer::Impl::FogRange() {
  float& fogNear = scene.fogNear;
  float& fogFar = scene.fogFar;
  fogNear = std::numeric_limits<float>::max();
  fogFar = std::numeric_limits<float>::lowest();
  for (const PaintItem& item : scene.items) {
    if (item.tier == kShadow || item.tier == kGrout || (!grid.Cells().empty() && item.tier != kColumn))
      continue;
    fogNear = std::min(fogNear, item.depth);
    fogFar = std::max(fogFar, item.depth);
  }
}

}  // namespace frontend
