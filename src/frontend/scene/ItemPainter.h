// Paints one paint item of a scene pass by its kind: a column, a seam or a shadow on the
// columns, or a solid. Both the one-pass paint and the paint through the kept backdrop go
// through it, so the two give the same pixels.
#pragma once

#include "frontend/scene/ColumnPainter.h"
#include "frontend/scene/SceneView.h"
#include "frontend/scene/SolidPainter.h"

namespace frontend {

class ItemPainter {
 public:
  void Paint(SceneView& scene, const PaintItem& item);

 private:
  SolidPainter solids_;
  ColumnPainter columns_;
};

}  // namespace frontend
