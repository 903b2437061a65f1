#include "frontend/raster/SurfaceFill.h"

#include <algorithm>

#include "frontend/raster/BlitRow.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstddef>
#include <cstdlib>
#include <limits>

namespace frontend {
namespace {

// Rounds down, leaving `remainder` in [0, den); `den` > 0. A double's quotient, put right in whole
// numbers, is several times cheaper than a 64-bit integer division.
// `inverse` is 1 / den: any estimate of the quotient is put right by the loops, and one division
// serves every quotient over the same `den`.
int64_t FloorDiv(int64_t num, int64_t den, double inverse, int64_t& remainder) {
  // Truncated, not floored: the loops below put it right, and floor is a library call here.
  auto q = static_cast<int64_t>(static_cast<double>(num) * inverse);
  remainder = num - q * den;
  // Truncation leaves a negative quotient one too high half the time: put right without a
  // branch, which would guess wrong as often. The loops are for the estimate's rounding.
  const int64_t low = remainder >> 63;  // all ones when negative
  q += low;
  remainder += den & low;
  while (remainder < 0) {
    remainder += den;
    --q;
  }
  while (remainder >= den) {
    remainder -= den;
    ++q;
  }
  return q;
}

// 1 / d for the dividers of short edges (twice their height), so a small face's edges cost no
// division at all; FloorDiv puts any rounding of the quotient right.
struct Reciprocals {
  static constexpr int kCount = 1024;
  double of[kCount]{};
  constexpr Reciprocals() {
    for (int d = 1; d < kCount; ++d) of[d] = 1.0 / d;
  }
};
constexpr Reciprocals kReciprocals;

double Reciprocal(int64_t den) {
  return den < Reciprocals::kCount ? kReciprocals.of[den] : 1.0 / static_cast<double>(den);
}

// Over what is there, within a step or two of SDL's own blends: red and blue side by side in one
// word, green alone.
uint32_t Blend(uint32_t d, uint32_t s, uint32_t alpha, bool hasAlpha) {
  uint32_t rb = d & 0xff00ff;
  rb = (rb + ((((s & 0xff00ff) - rb) * alpha) >> 8)) & 0xff00ff;
  uint32_t g = d & 0xff00;
  g = (g + ((((s & 0xff00) - g) * alpha) >> 8)) & 0xff00;
  uint32_t a = 0;
  if (hasAlpha) a = (alpha + ((d >> 24) * (255 - alpha)) / 255) << 24;
  return rb | g | a;
}

}  // namespace

bool SurfaceFill::Bind(const PixelBuffer& buffer, PixelLayout layout) {
  pixels_ = nullptr;
  if (!buffer.pixels || buffer.pitch % 4 != 0) return false;
  const bool same = buffer.pixels == boundPixels_ && buffer.w == width_ && buffer.h == height_ &&
                    buffer.pitch / 4 == pitch_;
  boundPixels_ = buffer.pixels;
  pixels_ = buffer.pixels;
  pitch_ = buffer.pitch / 4;
  width_ = buffer.w;
  height_ = buffer.h;
  hasAlpha_ = layout.hasAlpha;
  redLow_ = layout.redLow;
  if (static_cast<int>(left_.size()) < height_) {
    left_.resize(static_cast<size_t>(height_));
    right_.resize(static_cast<size_t>(height_));
  }
  tilesX_ = (width_ + kTileWidth - 1) / kTileWidth;
  tilesY_ = (height_ + kTileHeight - 1) / kTileHeight;
  written_.resize(static_cast<size_t>(tilesX_) * static_cast<size_t>(tilesY_));
  if (!same) MarkAllWritten();
  return true;
}

// The colour as a pixel of the bound layout.
uint32_t SurfaceFill::Pack(PixelColour c) const {
  uint32_t v = static_cast<uint32_t>(c.r) << (redLow_ ? 0 : 16) | static_cast<uint32_t>(c.g) << 8 |
               static_cast<uint32_t>(c.b) << (redLow_ ? 16 : 0);
  if (hasAlpha_) v |= static_cast<uint32_t>(c.a) << 24;
  return v;
}

void SurfaceFill::MarkWritten(int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_);
  y1 = std::min(y1, height_);
  if (x0 >= x1 || y0 >= y1) return;
  for (int ty = y0 / kTileHeight; ty <= (y1 - 1) / kTileHeight; ++ty) {
    uint8_t* row = written_.data() + static_cast<ptrdiff_t>(ty) * tilesX_;
    std::fill(row + x0 / kTileWidth, row + (x1 - 1) / kTileWidth + 1, uint8_t{1});
  }
}

void SurfaceFill::PutWrittenPixels(const uint32_t* from) {
  if (!pixels_) return;

  for (int ty = 0; ty < tilesY_; ++ty) {
    const uint8_t* row = written_.data() + static_cast<ptrdiff_t>(ty) * tilesX_;
    for (int tx = 0; tx < tilesX_;) {
      if (!row[tx]) {
        ++tx;
        continue;
      }
      int end = tx;
      while (end < tilesX_ && row[end]) ++end;
      const int x0 = tx * kTileWidth, x1 = std::min(end * kTileWidth, width_);
      for (int y = ty * kTileHeight; y < std::min((ty + 1) * kTileHeight, height_); ++y)
        std::copy(from + static_cast<ptrdiff_t>(y) * width_ + x0,
                  from + static_cast<ptrdiff_t>(y) * width_ + x1,
                  pixels_ + static_cast<ptrdiff_t>(y) * pitch_ + x0);
      tx = end;
    }
  }
  ForgetWrites();
}

void SurfaceFill::UseKeys(float* plane, Keys mode, const float* tileFloor) {
  keys_ = plane;
  keyMode_ = plane ? mode : Keys::Off;
  tileFloor_ = keyMode_ == Keys::Test ? tileFloor : nullptr;
}

bool SurfaceFill::AboveFloors(int x0, int y0, int x1, int y1) const {
  if (!tileFloor_ || x0 >= x1 || y0 >= y1) return false;
  for (int ty = y0 / kTileHeight; ty <= (y1 - 1) / kTileHeight; ++ty) {
    const float* row = tileFloor_ + static_cast<ptrdiff_t>(ty) * tilesX_;
    for (int tx = x0 / kTileWidth; tx <= (x1 - 1) / kTileWidth; ++tx)
      if (!(row[tx] >= key_)) return false;
  }
  return true;
}

void SurfaceFill::CopyPixels(uint32_t* to) const {
  if (!pixels_) return;
  for (int y = 0; y < height_; ++y)
    std::copy_n(pixels_ + static_cast<ptrdiff_t>(y) * pitch_, width_,
                to + static_cast<ptrdiff_t>(y) * width_);
}

void SurfaceFill::Span(int y, int x0, int x1, uint32_t packed, uint8_t alpha) {
  if (keyMode_ == Keys::Off) {
    FillSpan(y, x0, x1, packed, alpha);
    return;
  }
  float* keys = keys_ + static_cast<ptrdiff_t>(y) * width_;
  if (keyMode_ == Keys::Write) {
    std::fill(keys + x0, keys + x1, key_);
    FillSpan(y, x0, x1, packed, alpha);
    return;
  }
#if defined(__SSE2__)
  // Mostly nothing nearer covers any of the span: one fill.
  {
    const __m128 bound = _mm_set1_ps(key_);
    int x = x0;
    int below = 0;
    for (; x + 4 <= x1 && !below; x += 4)
      below = _mm_movemask_ps(_mm_cmplt_ps(_mm_loadu_ps(keys + x), bound));
    for (; x < x1 && !below; ++x) below = keys[x] < key_;
    if (!below) {
      FillSpan(y, x0, x1, packed, alpha);
      return;
    }
  }
#endif
  // Runs of pixels whose key is not below this fill's.
  for (int x = x0; x < x1;) {
    while (x < x1 && keys[x] < key_) ++x;
    int end = x;
#if defined(__SSE2__)
    const __m128 bound = _mm_set1_ps(key_);
    while (end + 4 <= x1 && _mm_movemask_ps(_mm_cmplt_ps(_mm_loadu_ps(keys + end), bound)) == 0) end += 4;
#endif
    while (end < x1 && !(keys[end] < key_)) ++end;
    if (x < end) FillSpan(y, x, end, packed, alpha);
    x = end;
  }
}

// `alpha` 255: overwrite. The caller marks the tiles written.
void SurfaceFill::FillSpan(int y, int x0, int x1, uint32_t packed, uint8_t alpha) {
  uint32_t* row = pixels_ + static_cast<ptrdiff_t>(y) * pitch_;
  if (alpha == 255) {
    std::fill(row + x0, row + x1, packed);
    return;
  }
  // Blend with its source fixed: d + (s - d) a / 256 = (d (256 - a) + s a) / 256 in every channel,
  // the alpha going toward 255 (an opaque pixel stays opaque). It never exceeds 255 * 256.
  const uint32_t keep = 256u - alpha;
  const uint32_t source = hasAlpha_ ? (packed | 0xff000000u) : packed;
  int x = x0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i keepLanes = _mm_set1_epi16(static_cast<short>(keep));
  const __m128i overLanes = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(source)), zero),
                                            _mm_set1_epi16(static_cast<short>(alpha)));
  for (; x + 4 <= x1; x += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keepLanes), overLanes);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keepLanes), overLanes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                     _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)));
  }
#endif
  for (; x < x1; ++x) {
    const uint32_t d = row[x];
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
      out |= ((((d >> shift) & 255) * keep + ((source >> shift) & 255) * alpha) >> 8) << shift;
    row[x] = out;
  }
}

void SurfaceFill::Polygon(const PixelPoint* p, int n, PixelColour colour, bool blend) {
  if (!pixels_ || n < 3 || (blend && colour.a == 0)) return;
  if (n == 3) {
    Convex(p, n, colour, blend);
    return;
  }
  // Corners taken at whole pixels can fold a thin face over itself; SDL then fills the fan's
  // triangles one by one, each as it winds.
  int turn = 0;
  for (int i = 0, j = 1, k = 2; i < n; ++i, j = j + 1 == n ? 0 : j + 1, k = k + 1 == n ? 0 : k + 1) {
    const PixelPoint& a = p[i];
    const PixelPoint& b = p[j];
    const PixelPoint& c = p[k];
    int64_t cross =
        static_cast<int64_t>(b.x - a.x) * (c.y - b.y) - static_cast<int64_t>(b.y - a.y) * (c.x - b.x);
    int sign = (cross > 0) - (cross < 0);
    if (sign == 0) continue;
    if (turn != 0 && sign != turn) {
      for (int k = 1; k + 1 < n; ++k) {
        const PixelPoint triangle[3] = {p[0], p[k], p[k + 1]};
        Convex(triangle, 3, colour, blend);
      }
      return;
    }
    turn = sign;
  }
  Convex(p, n, colour, blend);
}

void SurfaceFill::Convex(const PixelPoint* p, int n, PixelColour colour, bool blend) {
  int64_t twiceArea = 0;
  int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
  int leftmost = top, rightmost = bottom;
  // Walked from the last corner to the first, so each edge is (previous, this): no modulo.
  for (int i = 0, last = n - 1; i < n; last = i++) {
    const PixelPoint& a = p[last];
    const PixelPoint& b = p[i];
    twiceArea += static_cast<int64_t>(a.x) * b.y - static_cast<int64_t>(b.x) * a.y;
    top = std::min(top, a.y);
    bottom = std::max(bottom, a.y);
    leftmost = std::min(leftmost, a.x);
    rightmost = std::max(rightmost, a.x);
  }
  if (twiceArea == 0) return;
  const int y0 = std::max(top, 0), y1 = std::min(bottom, height_);
  if (y0 >= y1) return;
  // Pixels are sampled at their centres: row y at y + 1/2, so rows a.y <= y < b.y meet the edge
  // from a to b (a above), and the first pixel whose centre is at or right of it is
  // ceil(a.x + dx (y + 1/2 - a.y) / dy - 1/2), worked in whole numbers over 2 dy.
  for (int i = 0, last = n - 1; i < n; last = i++) {
    PixelPoint a = p[last], b = p[i];
    if (a.y == b.y) continue;
    const bool down = b.y > a.y;
    // Wound clockwise on screen (y down), the edges going down are the right side.
    int* bound = (twiceArea > 0) == down ? right_.data() : left_.data();
    if (!down) std::swap(a, b);
    const int from = std::max(a.y, y0), to = std::min(b.y, y1);
    if (from >= to) continue;
    const int64_t dy = b.y - a.y, dx = b.x - a.x, den = 2 * dy;
    // Stepped row by row as a whole part and a remainder in [0, den): no division per row.
    int64_t r = 0, stepR = 0;
    const double inverse = Reciprocal(den);
    int64_t q =
        FloorDiv(2 * static_cast<int64_t>(a.x) * dy + dx * (2 * (from - a.y) + 1) - dy, den, inverse, r);
    const int64_t stepQ = FloorDiv(2 * dx, den, inverse, stepR);
    for (int y = from; y < to; ++y) {
      bound[y] = static_cast<int>(std::clamp<int64_t>(r > 0 ? q + 1 : q, -1, width_ + 1));
      q += stepQ;
      r += stepR;
      // Without a branch: a slope carries at no steady rhythm the predictor could learn.
      const int64_t carry = -static_cast<int64_t>(r >= den);
      q -= carry;
      r -= den & carry;
    }
  }
  const uint32_t packed = Pack(colour);
  const uint8_t alpha = blend ? colour.a : 255;
  int minX = width_, maxX = 0;
  // Nothing nearer anywhere under it: as if there were no keys.
  const bool tested =
      keyMode_ == Keys::Test && !AboveFloors(std::max(leftmost, 0), y0, std::min(rightmost + 1, width_), y1);
  if (alpha == 255 && tested) {
    // What moves over the kept backdrop, opaque: most of a frame's faces, a few pixels a row, so
    // the rows nothing nearer covers are written here without a call.
    for (int y = y0; y < y1; ++y) {
      int l = std::max(left_[static_cast<size_t>(y)], 0),
          r = std::min(right_[static_cast<size_t>(y)], width_);
      if (l >= r) continue;
      minX = std::min(minX, l);
      maxX = std::max(maxX, r);
      const float* keys = keys_ + static_cast<ptrdiff_t>(y) * width_;
      int x = l;
#if defined(__SSE2__)
      const __m128 bound = _mm_set1_ps(key_);
      while (x + 4 <= r && _mm_movemask_ps(_mm_cmplt_ps(_mm_loadu_ps(keys + x), bound)) == 0) x += 4;
#endif
      while (x < r && !(keys[x] < key_)) ++x;
      if (x < r) {
        Span(y, l, r, packed, alpha);
        continue;
      }
      uint32_t* row = pixels_ + static_cast<ptrdiff_t>(y) * pitch_;
      for (x = l; x < r; ++x) row[x] = packed;
    }
    MarkWritten(minX, y0, maxX, y1);
    return;
  }
  for (int y = y0; y < y1; ++y) {
    int l = std::max(left_[static_cast<size_t>(y)], 0), r = std::min(right_[static_cast<size_t>(y)], width_);
    if (l >= r) continue;
    minX = std::min(minX, l);
    maxX = std::max(maxX, r);
    if (keyMode_ == Keys::Off || (keyMode_ == Keys::Test && !tested)) {
      if (alpha == 255)
        std::fill(pixels_ + static_cast<ptrdiff_t>(y) * pitch_ + l,
                  pixels_ + static_cast<ptrdiff_t>(y) * pitch_ + r, packed);
      else
        FillSpan(y, l, r, packed, alpha);
    } else
      Span(y, l, r, packed, alpha);
  }
  MarkWritten(minX, y0, maxX, y1);
}

void SurfaceFill::Rect(const PixelRect& rect, PixelColour colour, bool blend) {
  if (!pixels_ || (blend && colour.a == 0)) return;
  int x0 = std::max(rect.x, 0), x1 = std::min(rect.x + rect.w, width_);
  int y0 = std::max(rect.y, 0), y1 = std::min(rect.y + rect.h, height_);
  if (x0 >= x1 || y0 >= y1) return;
  const uint32_t packed = Pack(colour);
  for (int y = y0; y < y1; ++y) Span(y, x0, x1, packed, blend ? colour.a : 255);
  MarkWritten(x0, y0, x1, y1);
}

// Cohen-Sutherland in whole numbers against the surface, as SDL clips before it draws, so a line
// that leaves the surface takes the same pixels as SDL's. False when nothing of it is on it.
bool SurfaceFill::Clip(int& x1, int& y1, int& x2, int& y2) const {
  auto code = [&](int x, int y) {
    return (y < 0 ? 1 : y >= height_ ? 2 : 0) | (x < 0 ? 4 : x >= width_ ? 8 : 0);
  };
  int c1 = code(x1, y1), c2 = code(x2, y2);
  if (!(c1 | c2)) return true;
  if (c1 & c2) return false;
  const int right = width_ - 1, bottom = height_ - 1;
  if (y1 == y2) {
    x1 = std::clamp(x1, 0, right);
    x2 = std::clamp(x2, 0, right);
    return true;
  }
  if (x1 == x2) {
    y1 = std::clamp(y1, 0, bottom);
    y2 = std::clamp(y2, 0, bottom);
    return true;
  }
  while (c1 | c2) {
    if (c1 & c2) return false;
    int& c = c1 ? c1 : c2;
    int& px = c1 ? x1 : x2;
    int& py = c1 ? y1 : y2;
    int64_t x, y;
    if (c & 3) {
      y = c & 1 ? 0 : bottom;
      x = x1 + (static_cast<int64_t>(x2 - x1) * (y - y1)) / (y2 - y1);
    } else {
      x = c & 4 ? 0 : right;
      y = y1 + (static_cast<int64_t>(y2 - y1) * (x - x1)) / (x2 - x1);
    }
    px = static_cast<int>(x);
    py = static_cast<int>(y);
    c = code(px, py);
  }
  return true;
}

void SurfaceFill::Lines(const PixelPoint* p, int n, PixelColour colour, bool blend) {
  if (!pixels_ || n < 2 || (blend && colour.a == 0)) return;
  const uint32_t packed = Pack(colour);
  const bool over = !blend || colour.a == 255;
  auto plot = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (keyMode_ != Keys::Off) {
      float& k = keys_[static_cast<ptrdiff_t>(y) * width_ + x];
      if (keyMode_ == Keys::Test && k < key_) return;
      if (keyMode_ == Keys::Write) k = key_;
    }
    uint32_t& px = pixels_[static_cast<ptrdiff_t>(y) * pitch_ + x];
    px = over ? packed : Blend(px, packed, colour.a, hasAlpha_);
  };
  for (int i = 0; i + 1 < n; ++i) {
    int x0 = p[i].x, y0 = p[i].y, x1 = p[i + 1].x, y1 = p[i + 1].y;
    if (!Clip(x0, y0, x1, y1)) continue;
    if (x0 == x1 && y0 == y1) {
      MarkWritten(x0, y0, x0 + 1, y0 + 1);
      // SDL draws a segment of no length as its point when overwriting, not when blending.
      if (over) plot(x0, y0);
      continue;
    }
    MarkWritten(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1);
    // Each segment leaves out its end, which the next one starts with, unless the end was cut.
    const bool last = x1 != p[i + 1].x || y1 != p[i + 1].y;
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
      plot(x0, y0);
      int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
    if (last) plot(x1, y1);
  }
  // An open line ends on its last point; a closed one has drawn it first.
  if (p[0].x != p[n - 1].x || p[0].y != p[n - 1].y) {
    MarkWritten(p[n - 1].x, p[n - 1].y, p[n - 1].x + 1, p[n - 1].y + 1);
    plot(p[n - 1].x, p[n - 1].y);
  }
}

void SurfaceFill::Blit(const uint32_t* source, int pitch, int w, int h, int x, int y, PixelColour tint) {
  if (!pixels_ || !source || tint.a == 0) return;
  const int x0 = std::max(x, 0), x1 = std::min(x + w, width_);
  const int y0 = std::max(y, 0), y1 = std::min(y + h, height_);
  if (x0 >= x1 || y0 >= y1) return;
  MarkWritten(x0, y0, x1, y1);
  const BlitTint t{tint.r, tint.g, tint.b, tint.a};
  const BlitTarget target{hasAlpha_, redLow_};
  for (int row = y0; row < y1; ++row) {
    const uint32_t* in = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(source) +
                                                           static_cast<ptrdiff_t>(row - y) * pitch) +
                         (x0 - x);
    BlitRow(in, pixels_ + static_cast<ptrdiff_t>(row) * pitch_ + x0, x1 - x0, t, target);
  }
}

}  // namespace frontend
