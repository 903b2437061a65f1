// The surface every pass paints through: convex polygons, rect fills, lines and textures, each
// with colour and alpha, painted in the order asked. Each frame takes one of two paths, chosen
// once when it begins, so no pass asks how to draw: on SDL's software renderer, given the surface
// it draws into, everything but scaled or mirrored textures is written straight into that
// surface (see SurfaceFill), with no geometry calls at all; otherwise polygons are batched into
// one geometry call, and anything that is not a polygon flushes the pending batch first.
#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <vector>

#include "frontend/raster/ConvexSlabs.h"
#include "frontend/raster/Pixels.h"
#include "frontend/raster/SurfaceFill.h"

namespace frontend {

enum class CanvasPath {
  Geometry,  // through SDL's drawing calls
  Surface,   // straight into the renderer's surface, SDL drawing only what the fill cannot
};

class Canvas {
 public:
  // The canvas draws into `target` for its whole life; it never owns it. `surface`, asked once a
  // frame and only of a software renderer, gives the surface the renderer draws into.
  explicit Canvas(SDL_Renderer* target, std::function<SDL_Surface*()> surface = {});
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  SDL_Renderer* Target() const { return target_; }
  // SDL's software renderer: corners are taken at whole pixels, which it fills true; without the
  // surface, opaque faces are filled as rects and slivers.
  bool Software() const { return software_; }
  // Reads the output size again, chooses the frame's path and starts the counters from zero. The
  // surface path is taken when the renderer draws into the surface given (not into a texture)
  // and the fill can write it. On it, everything drawn into the surface until the next
  // BeginFrame goes through the canvas; a cache drawing into a texture of its own may use SDL.
  void BeginFrame();
  CanvasPath Path() const { return path_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Triangles() const { return triangles_; }

  void Clear(SDL_Color colour);
  // A convex polygon, pixels from the top left; through SDL, batched with the polygons before it
  // while they share `blend`.
  void Polygon(const SDL_FPoint* corners, int n, SDL_Color colour, bool blend);
  // Opaque colours overwrite, others blend.
  void FillRect(const SDL_FRect& rect, SDL_Color colour);
  void FillRects(const SDL_Rect* rects, int n, SDL_Color colour);
  void Lines(const SDL_FPoint* points, int n, SDL_Color colour);
  // The texture (or its `source` part; null: all) stretched over `dest`, multiplied by `tint`.
  void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, SDL_Color tint,
            bool flipX = false);
  void Flush();
  // On the surface path, the fill into the surface with everything SDL held drawn first, for a
  // pass that keeps pictures of its own (and their keys); null on the geometry path.
  SurfaceFill* TakeFill() { return OnSurface() ? &fill_ : nullptr; }

 private:
  // The corners SDL's software renderer would take for a polygon: whole pixels, rounded as
  // std::round does (halves away from zero) without its library call, within ±2^24.
  static PixelPoint WholePixel(SDL_FPoint p) { return {Rounded(p.x), Rounded(p.y)}; }
  static int Rounded(float v) {
    constexpr float far = 1 << 24;
    if (!(v == v)) return 0;  // a NaN corner: somewhere defined
    v = v < -far ? -far : v > far ? far : v;
    const int whole = static_cast<int>(v);
    const float part = v - static_cast<float>(whole);  // exact within the clamp
    return whole + (part >= 0.5f) - (part <= -0.5f);
  }
  bool SoftwarePolygon(const SDL_FPoint* corners, int n, SDL_Color colour);
  void SetDrawColour(SDL_Color colour);
  // True on the surface path, with whatever the canvas left to SDL drawn first, so the fill
  // paints over it.
  bool OnSurface() {
    if (path_ != CanvasPath::Surface) return false;
    if (sdlHolds_) {
      SDL_RenderFlush(target_);
      sdlHolds_ = false;
    }
    return true;
  }

  SDL_Renderer* target_;
  std::function<SDL_Surface*()> surface_;
  SurfaceFill fill_;
  bool software_ = false;
  CanvasPath path_ = CanvasPath::Geometry;
  bool sdlHolds_ = false;  // on the surface path: SDL was asked to draw since it last flushed
  int width_ = 0, height_ = 0;
  int triangles_ = 0;
  bool blending_ = false;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<PixelRect> slabRects_;
  std::vector<ScreenPoint> slabTriangles_;
  std::vector<SDL_Rect> rects_;
  std::vector<PixelPoint> points_;
  std::vector<uint32_t> row_;  // one row of a stretched picture of one colour
};

}  // namespace frontend
