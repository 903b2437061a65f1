// Splits a convex polygon on screen into what a software rasteriser fills fastest: solid pixel
// rectangles for its core and thin triangles along its slanted edges. SDL's software renderer
// tests every pixel of a triangle's bounding box, so a big face costs twice its area as
// triangles but about once as rectangles.
//
// Corners are taken at whole pixels, as SDL's software renderer takes them; a pixel belongs to
// the polygon when its top left corner does.
#pragma once

#include <vector>

#include "frontend/raster/Pixels.h"

namespace frontend {

struct ScreenPoint {
  float x, y;  // pixels from the top left
};

// Appends to `rects` and to `triangles` (three corners each). The pieces cover the polygon; the
// triangles overlap the rectangles by up to a pixel, so no seam shows between them.
void SplitConvex(const ScreenPoint* corners, int count, std::vector<PixelRect>& rects,
                 std::vector<ScreenPoint>& triangles);

}  // namespace frontend
