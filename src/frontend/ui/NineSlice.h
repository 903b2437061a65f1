// Where the parts of a nine-sliced picture go: the corners keep their size (times the border
// scale), the edges stretch one way and the middle both. Edges land on whole pixels so that the
// nine parts meet without seams or overlaps, even when the rect is fractional.
#pragma once

namespace frontend {

struct SliceRect {
  float x = 0, y = 0, w = 0, h = 0;  // top left corner and size
};

struct SlicePatch {
  SliceRect source;  // in the picture's pixels
  SliceRect dest;    // on screen
};

struct SliceInput {
  float pictureWidth = 0, pictureHeight = 0;
  float border[4] = {0, 0, 0, 0};  // left, top, right, bottom, in the picture's pixels
  float borderScale = 1;           // screen pixels per picture pixel of the border
  SliceRect dest;
  // Mirrored left to right: the picture's right border lands on the left. Each patch is then
  // drawn flipped.
  bool flipX = false;
};

// Fills `out` with the patches that have an area, in row order; returns how many. Borders that
// do not fit the rect shrink in proportion, so a bar narrower than its two ends still shows both.
int NineSlice(const SliceInput& in, SlicePatch (&out)[9]);

}  // namespace frontend
