// Solid fills written straight into a 32-bit pixel buffer, beside SDL's software renderer.
// A convex polygon is filled row by row as spans, so it costs its area rather than its bounding
// box, and a translucent one blends in place instead of through a scratch surface as big as its
// box. The pixels covered are the ones SDL's own triangle filler covers for the same whole-pixel
// corners: a pixel belongs to the polygon when its centre does, centres on a left edge counting
// in, on a right edge out.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/raster/Pixels.h"

namespace frontend {

class SurfaceFill {
 public:
  // Draws into `buffer`, its pixels laid out as `layout` says, until the next Bind; false, and
  // nothing bound, without pixels or with rows not a whole number of pixels apart. Never owns
  // the buffer. (BindSurface in paint/SurfaceBuffer.h binds an SDL surface.)
  bool Bind(const PixelBuffer& buffer, PixelLayout layout);
  bool Bound() const { return pixels_ != nullptr; }

  // Each fill blends over what is there when `blend` and the alpha is below 255, else it
  // overwrites, alpha and all. A convex polygon, either winding (one that is not is filled as the
  // fan of triangles from its first corner):
  void Polygon(const PixelPoint* corners, int n, PixelColour colour, bool blend);
  void Rect(const PixelRect& rect, PixelColour colour, bool blend);
  // Joined segments one pixel wide through `n` points, each pixel drawn once, as SDL draws them.
  void Lines(const PixelPoint* points, int n, PixelColour colour, bool blend);
  // `w` × `h` ARGB8888 pixels (rows `pitch` bytes apart) with their top left at (x, y), each
  // multiplied by `tint` and blended over what is there as SDL copies a texture, within a level or
  // two; what falls off the buffer is left out. A `pitch` of 0 repeats the first row.
  void Blit(const uint32_t* source, int pitch, int w, int h, int x, int y, PixelColour tint);

  // A plane of keys beside the pixels, one float per pixel in rows `width` apart (the bound
  // buffer's size): polygon, rect and line fills either write `key` into it as well, or leave
  // alone the pixels whose key is below `key`. Blits ignore it. Off until asked.
  enum class Keys { Off, Write, Test };
  // `tileFloor` (Test only; may be null): per tile, row by row as MarkWritten counts them, no
  // key of the plane there is below it, so a polygon over tiles whose floors are not below its
  // key is filled without reading the plane.
  void UseKeys(float* plane, Keys mode, const float* tileFloor = nullptr);
  void SetKey(float key) { key_ = key; }

  // The bound buffer's pixels as rows of `Width()` words (the caller sizes `to`).
  void CopyPixels(uint32_t* to) const;
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Which tiles of the buffer were written since the last ForgetWrites: every fill and blit
  // marks what it covers, and others drawing into the buffer say so by MarkWritten. Binding
  // another buffer, or a buffer of another size, marks it all.
  static constexpr int kTileWidth = 64, kTileHeight = 16;
  void MarkWritten(int x0, int y0, int x1, int y1);
  void MarkAllWritten() { written_.assign(written_.size(), 1); }
  void ForgetWrites() { written_.assign(written_.size(), 0); }
  // From `from` (rows of Width() words), the tiles written since the last ForgetWrites.
  void PutWrittenPixels(const uint32_t* from);

 private:
  void Convex(const PixelPoint* corners, int n, PixelColour colour, bool blend);
  // Through the key plane, then FillSpan.
  void Span(int y, int x0, int x1, uint32_t packed, uint8_t alpha);
  void FillSpan(int y, int x0, int x1, uint32_t packed, uint8_t alpha);
  bool Clip(int& x1, int& y1, int& x2, int& y2) const;
  uint32_t Pack(PixelColour colour) const;

  uint32_t* pixels_ = nullptr;
  int pitch_ = 0;  // in pixels
  int width_ = 0, height_ = 0;
  bool hasAlpha_ = false;
  bool redLow_ = false;            // red in the low byte, as ABGR8888 has it
  std::vector<int> left_, right_;  // per row of the polygon being filled
  std::vector<uint8_t> written_;   // per tile, row by row
  int tilesX_ = 0, tilesY_ = 0;
  const void* boundPixels_ = nullptr;
  // Whether no tile the box [x0, x1) × [y0, y1) meets has a floor below key_.
  bool AboveFloors(int x0, int y0, int x1, int y1) const;

  float* keys_ = nullptr;
  const float* tileFloor_ = nullptr;
  Keys keyMode_ = Keys::Off;
  float key_ = 0;
};

}  // namespace frontend
