// The battlefield's columns: flat-shaded hex prisms whose tops are tiles with a dark edge, so
// neighbours of one height stay apart, and whose sides show only as far as the neighbour they
// face leaves them in view, darkening in bands going down so cliffs fall away into shade. Also
// what is painted onto the cells: the dark seams between columns that do not quite touch and the
// round shadows the figures cast on the column under them.
#pragma once

#include "frontend/scene/ColumnGrid.h"
#include "frontend/scene/SceneView.h"
#include "frontend/scene/ShapeMesh.h"

namespace frontend {

class ColumnPainter {
 public:
  // A column standing in ground cell `cell` (-1: none), which also records its top's colour.
  void Paint(SceneView& scene, const PosedMesh& mesh, int cell);
  // Dark mortar just under the cell's top, out to the cell's edge: it shows only in the seams
  // between columns that do not quite touch, which would otherwise show the sky.
  void PaintGrout(SceneView& scene, int cell);
  void PaintShadow(SceneView& scene, const Shadow& shadow);
  // How far the seam round a cell's top reaches beyond the column, in world units; 0: no seam.
  static float GroutWidth(const ColumnGrid& grid, const ColumnGrid::Cell& cell);

 private:
  // The part of a column's side that its neighbour leaves in view, darkening downward.
  bool PaintSide(SceneView& scene, host::Color base, const host::Vec3* face, int n, host::Vec3 normal,
                 host::Vec3 top, float radius, float cellTop, bool blend);
  // The neighbour a column's side faces, when it stands right against it.
  struct Across {
    bool found = false;
    float hiddenBelow = 0;  // the side does not show below this height
  };
  static Across NeighbourAcross(const ColumnGrid& grid, host::Vec3 top, float radius, host::Vec3 normal,
                                float faceBottom);
  static void Outline(SceneView& scene, const SDL_FPoint* corners, int n, SDL_Color colour);

  ShapeMesh hex_;
  PlacedMesh placed_;
};

}  // namespace frontend
