// Paints the interface: the draw list of an interface camera (pictures, text, the tutorial's
// mask, the keys' focus ring) over what the scene cameras left, in the list's order, which is also the order the hit
// test reads from the top. Pictures and text are made once and kept; a steady interface costs
// texture copies and a few triangles a frame.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "frontend/paint/ImageCache.h"
#include "frontend/ui/InterfaceStats.h"
#include "frontend/ui/MaskGeometry.h"
#include "frontend/ui/SliceCache.h"
#include "frontend/ui/TextCache.h"
#include "platform/widgets/DrawList.h"

namespace host {
class Camera;
class Runtime;
}  // namespace host

namespace frontend {

class Canvas;

class InterfacePainter {
 public:
  // Pictures and text textures belong to `target`: destroy the painter before it.
  explicit InterfacePainter(SDL_Renderer* target);
  InterfacePainter(const InterfacePainter&) = delete;
  InterfacePainter& operator=(const InterfacePainter&) = delete;

  // Once per drawn frame, before the first camera: text unused for a few frames goes.
  void NewFrame();
  // The interface as `camera` sees it, painted over the canvas.
  void Draw(const host::Runtime& runtime, const host::Camera& camera, Canvas& canvas);
  void Paint(const std::vector<widgets::DrawItem>& items, Canvas& canvas);
  // Counts since NewFrame.
  const InterfaceStats& Stats() const { return stats_; }
  ImageCache& Images() { return images_; }
  // On SDL's software renderer, pictures drawn at another size than their own are kept at the
  // size they are drawn at (see SliceCache); off draws them scaled every frame.
  bool keepScaledPictures = true;
  TextCache& Texts() { return texts_; }

 private:
  void PaintImage(const widgets::DrawItem& item, Canvas& canvas);
  void PaintText(const widgets::DrawItem& item, Canvas& canvas);
  void PaintMask(const widgets::DrawItem& item, Canvas& canvas);
  void PaintRing(const widgets::DrawItem& item, Canvas& canvas);

  ImageCache images_;
  TextCache texts_;
  SliceCache slices_;
  InterfaceStats stats_;
  std::vector<MaskPoint> triangles_;
};

}  // namespace frontend
