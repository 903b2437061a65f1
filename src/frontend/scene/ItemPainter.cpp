/*
 * Hands each paint item to the column or solid painter by its tier and mesh shape. The item's
 * index counts in a different list per tier: shadows, grid cells or meshes.
 */
#include "frontend/scene/ItemPainter.h"

namespace frontend {

void ItemPainter::Paint(SceneView& scene, const PaintItem& item) {
  switch (item.tier) {
    case kShadow:
      columns_.PaintShadow(scene, scene.shadows[item.index]);
      return;
    case kGrout:
      columns_.PaintGrout(scene, static_cast<int>(item.index));
      return;
    case kColumn:
    case kThing:
      break;
  }
  const PosedMesh& mesh = scene.Mesh(item.index);
  const int column = scene.meshColumn[item.index];
  // A hex prism that is no column of the grid gets cell -1, so no neighbour hides its sides.
  if (mesh.form.shape == host::Shape::HexPrism)
    columns_.Paint(scene, mesh, column >= 0 ? scene.grid->CellOfColumn(column) : -1);
  else
    solids_.Paint(scene, mesh);
}

}  // namespace frontend
