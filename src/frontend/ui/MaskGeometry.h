// The dark layer of the tutorial as triangles: everything of the outer rect except a hole with
// rounded corners. The triangles do not overlap, so a translucent colour darkens evenly.
#pragma once

#include <vector>

#include "platform/widgets/DrawList.h"

namespace frontend {

struct MaskPoint {
  float x = 0, y = 0;
};

// Appends to `out` three points per triangle covering `outer` but not `hole` (clipped to `outer`)
// whose corners are rounded by `radius` pixels (at most half the hole's shorter side). An empty
// hole leaves the whole rect covered. Edges on whole pixels, so strips meet without seams.
void MaskTriangles(const widgets::PixelRect& outer, const widgets::PixelRect& hole, float radius,
                   std::vector<MaskPoint>& out);

// The same with several holes: the rect is cut, on whole pixels, into parts holding one hole
// each. Holes that overlap, or that no straight cut keeps apart, open as the rect round them.
void MaskTriangles(const widgets::PixelRect& outer, const std::vector<widgets::PixelRect>& holes, float radius,
                   std::vector<MaskPoint>& out);

// Appends the triangles of an outline `width` pixels wide just inside `rect`, its outer corners
// rounded by `radius` (the inner ones by what is left of it): the keys' focus ring.
void RingTriangles(const widgets::PixelRect& rect, float radius, float width, std::vector<MaskPoint>& out);

// Chords per rounded corner: enough that the curve reads as round at its size.
int CornerSegments(float radius);

}  // namespace frontend
