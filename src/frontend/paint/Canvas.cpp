#include "frontend/paint/Canvas.h"

#include <algorithm>
#include <cmath>

#include "frontend/paint/SoftwareTexture.h"
#include "frontend/paint/SurfaceBuffer.h"

namespace frontend {
namespace {

// Faces whose box is smaller than this many pixels go to SDL as triangles.
constexpr float kSlabMinArea = 900;
// SDL's software fill is slow for rows wider than 16 pixels (it streams past the cache).
constexpr int kStripWidth = 16;
// Stretched pictures up to this many pixels are looked at for being of one colour.
constexpr int kUniformArea = 4096;

bool Uniform(const uint32_t* pixels, int pitch, int w, int h) {
  for (int y = 0; y < h; ++y) {
    const uint32_t* row =
        reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) + y * pitch);
    for (int x = 0; x < w; ++x)
      if (row[x] != pixels[0]) return false;
  }
  return true;
}

// Polygons with up to this many corners are rounded to whole pixels on the stack.
constexpr int kFewCorners = 32;

// Far beyond any surface, short of overflowing the fill's arithmetic.
constexpr float kFarPixel = 1 << 24;

// SDL's software renderer takes positions at whole pixels by dropping the fraction.
int Truncated(float v) {
  return static_cast<int>(std::clamp(v, -kFarPixel, kFarPixel));
}

}  // namespace

Canvas::Canvas(SDL_Renderer* target, std::function<SDL_Surface*()> surface)
    : target_(target), surface_(std::move(surface)) {
  SDL_RendererInfo info{};
  software_ = target && SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Canvas::BeginFrame() {
  triangles_ = 0;
  width_ = height_ = 0;
  if (target_) SDL_GetRendererOutputSize(target_, &width_, &height_);
  path_ = CanvasPath::Geometry;
  if (software_ && surface_ && !SDL_GetRenderTarget(target_)) {
    SDL_Surface* s = surface_();
    if (s && s->w == width_ && s->h == height_ && BindSurface(fill_, s)) path_ = CanvasPath::Surface;
  }
  // What SDL was asked before the frame is drawn before the first fill.
  sdlHolds_ = path_ == CanvasPath::Surface;
  // SDL draws this frame: whatever the fill knew of the surface no longer holds.
  if (path_ == CanvasPath::Geometry) fill_.MarkAllWritten();
}

void Canvas::Clear(SDL_Color colour) {
  if (OnSurface()) {
    fill_.Rect({0, 0, width_, height_}, ToPixel(colour), false);
    return;
  }
  Flush();
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(target_, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderClear(target_);
}

void Canvas::SetDrawColour(SDL_Color colour) {
  SDL_SetRenderDrawBlendMode(target_, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(target_, colour.r, colour.g, colour.b, colour.a);
}

void Canvas::FillRect(const SDL_FRect& rect, SDL_Color colour) {
  if (colour.a == 0 || rect.w <= 0 || rect.h <= 0) return;
  if (OnSurface()) {
    fill_.Rect({Truncated(rect.x), Truncated(rect.y), std::max(Truncated(rect.w), 1),
                std::max(Truncated(rect.h), 1)},
               ToPixel(colour), true);
    return;
  }
  Flush();
  SetDrawColour(colour);
  SDL_RenderFillRectF(target_, &rect);
}

void Canvas::FillRects(const SDL_Rect* rects, int n, SDL_Color colour) {
  if (colour.a == 0 || n <= 0) return;
  if (OnSurface()) {
    for (int i = 0; i < n; ++i)
      fill_.Rect({rects[i].x, rects[i].y, rects[i].w, rects[i].h}, ToPixel(colour), true);
    return;
  }
  Flush();
  SetDrawColour(colour);
  SDL_RenderFillRects(target_, rects, n);
}

void Canvas::Lines(const SDL_FPoint* points, int n, SDL_Color colour) {
  if (colour.a == 0 || n < 2) return;
  if (OnSurface()) {
    points_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
      points_[static_cast<size_t>(i)] = {Truncated(points[i].x), Truncated(points[i].y)};
    fill_.Lines(points_.data(), n, ToPixel(colour), true);
    return;
  }
  Flush();
  SetDrawColour(colour);
  SDL_RenderDrawLinesF(target_, points, n);
}

void Canvas::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, SDL_Color tint,
                  bool flipX) {
  if (!texture || tint.a == 0 || dest.w <= 0 || dest.h <= 0) return;
  if (!flipX && OnSurface()) {
    const uint32_t* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    if (ReadTexture(texture, pixels, pitch, w, h)) {
      SDL_Rect from = source ? *source : SDL_Rect{0, 0, w, h};
      // At its own size, as SDL takes the place (fractions dropped); SDL scales anything else.
      const bool inside = from.w > 0 && from.h > 0 && from.x >= 0 && from.y >= 0 && from.x + from.w <= w &&
                          from.y + from.h <= h;
      const uint32_t* first = pixels + static_cast<ptrdiff_t>(from.y) * (pitch / 4) + from.x;
      const SDL_Rect to{Truncated(dest.x), Truncated(dest.y), Truncated(dest.w), Truncated(dest.h)};
      if (inside && to.w == from.w && to.h == from.h) {
        fill_.Blit(first, pitch, from.w, from.h, to.x, to.y, ToPixel(tint));
        return;
      }
      // A picture of one colour stretched (a backdrop dimming the screen) is that colour wherever
      // SDL's scaler samples it. SDL would first stretch it whole into a scratch surface, which
      // for a backdrop larger than the screen is tens of megabytes a frame.
      if (inside && from.w * from.h <= kUniformArea && Uniform(first, pitch, from.w, from.h)) {
        const int x0 = std::max(to.x, 0), x1 = std::min(to.x + to.w, width_);
        const int y0 = std::max(to.y, 0), y1 = std::min(to.y + to.h, height_);
        if (x0 >= x1 || y0 >= y1) return;
        row_.assign(static_cast<size_t>(x1 - x0), *first);
        fill_.Blit(row_.data(), 0, x1 - x0, y1 - y0, x0, y0, ToPixel(tint));
        return;
      }
    }
  }
  Flush();
  if (path_ == CanvasPath::Surface) {
    fill_.MarkWritten(Truncated(std::floor(dest.x)), Truncated(std::floor(dest.y)),
                      Truncated(std::ceil(dest.x + dest.w)) + 1, Truncated(std::ceil(dest.y + dest.h)) + 1);
    sdlHolds_ = true;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  if (flipX)
    SDL_RenderCopyExF(target_, texture, source, &dest, 0, nullptr, SDL_FLIP_HORIZONTAL);
  else
    SDL_RenderCopyF(target_, texture, source, &dest);
}

void Canvas::Polygon(const SDL_FPoint* corners, int n, SDL_Color colour, bool blend) {
  if (n < 3) return;
  if (OnSurface()) {
    // Whole pixels, as on SDL's geometry path below; a face's few corners on the stack.
    PixelPoint few[kFewCorners];
    PixelPoint* whole = few;
    if (n > kFewCorners) {
      points_.resize(static_cast<size_t>(n));
      whole = points_.data();
    }
    for (int i = 0; i < n; ++i) whole[i] = WholePixel(corners[i]);
    fill_.Polygon(whole, n, ToPixel(colour), blend);
    triangles_ += n - 2;
    return;
  }
  if (blend != blending_) {
    Flush();
    blending_ = blend;
  }
  if (software_ && !blend && SoftwarePolygon(corners, n, colour)) return;
  int first = static_cast<int>(vertices_.size());
  for (int i = 0; i < n; ++i) {
    SDL_FPoint p = corners[i];
    // SDL's software renderer drops fractions unevenly (rows go missing); whole pixels fill true.
    if (software_) p = {std::round(p.x), std::round(p.y)};
    vertices_.push_back({p, colour, {0, 0}});
  }
  for (int i = 1; i + 1 < n; ++i) {
    indices_.push_back(first);
    indices_.push_back(first + i);
    indices_.push_back(first + i + 1);
  }
  triangles_ += n - 2;
}

bool Canvas::SoftwarePolygon(const SDL_FPoint* corners, int n, SDL_Color colour) {
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (int i = 1; i < n; ++i) {
    minX = std::min(minX, corners[i].x);
    maxX = std::max(maxX, corners[i].x);
    minY = std::min(minY, corners[i].y);
    maxY = std::max(maxY, corners[i].y);
  }
  if ((maxX - minX) * (maxY - minY) < kSlabMinArea) return false;
  slabRects_.clear();
  slabTriangles_.clear();
  static_assert(sizeof(ScreenPoint) == sizeof(SDL_FPoint));
  SplitConvex(reinterpret_cast<const ScreenPoint*>(corners), n, slabRects_, slabTriangles_);
  if (!slabRects_.empty()) {
    // The pending triangles may lie under this face: they go first.
    Flush();
    rects_.clear();
    for (const PixelRect& p : slabRects_)
      for (int x = p.x; x < p.x + p.w; x += kStripWidth)
        rects_.push_back({x, p.y, std::min(kStripWidth, p.x + p.w - x), p.h});
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, colour.r, colour.g, colour.b, 255);
    SDL_RenderFillRects(target_, rects_.data(), static_cast<int>(rects_.size()));
  }
  int first = static_cast<int>(vertices_.size());
  for (const ScreenPoint& p : slabTriangles_) vertices_.push_back({{p.x, p.y}, colour, {0, 0}});
  for (size_t i = 0; i < slabTriangles_.size(); ++i) indices_.push_back(first + static_cast<int>(i));
  triangles_ += static_cast<int>(slabTriangles_.size() / 3);
  return true;
}

void Canvas::Flush() {
  if (!indices_.empty()) {
    SDL_SetRenderDrawBlendMode(target_, blending_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(target_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace frontend
