// The surface every pass paints through: convex polygons batched into one geometry call, rect
// fills, lines and textures, each with colour and alpha. Anything that is not a polygon flushes
// the pending batch first, so what is asked first is painted first.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "frontend/ConvexSlabs.h"

namespace frontend {

class Canvas {
 public:
  // The canvas draws into `target` for its whole life; it never owns it.
  explicit Canvas(SDL_Renderer* target);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  SDL_Renderer* Target() const { return target_; }
  // SDL's software renderer: opaque faces are then filled as rects and slivers, and corners taken
  // at whole pixels, which it fills true.
  bool Software() const { return software_; }
  // Reads the output size again and starts the counters from zero.
  void BeginFrame();
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Triangles() const { return triangles_; }

  void Clear(SDL_Color colour);
  // A convex polygon, pixels from the top left; batched with the polygons before it while they
  // share `blend`.
  void Polygon(const SDL_FPoint* corners, int n, SDL_Color colour, bool blend);
  // Opaque colours overwrite, others blend.
  void FillRect(const SDL_FRect& rect, SDL_Color colour);
  void FillRects(const SDL_Rect* rects, int n, SDL_Color colour);
  void Lines(const SDL_FPoint* points, int n, SDL_Color colour);
  // The texture (or its `source` part; null: all) stretched over `dest`, multiplied by `tint`.
  void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, SDL_Color tint,
            bool flipX = false);
  void Flush();

 private:
  bool SoftwarePolygon(const SDL_FPoint* corners, int n, SDL_Color colour);
  void SetDrawColour(SDL_Color colour);

  SDL_Renderer* target_;
  bool software_ = false;
  int width_ = 0, height_ = 0;
  int triangles_ = 0;
  bool blending_ = false;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<PixelRect> slabRects_;
  std::vector<ScreenPoint> slabTriangles_;
  std::vector<SDL_Rect> rects_;
};

}  // namespace frontend
