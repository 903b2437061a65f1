/*
 * Draws runtime frames into a surface in memory through SDL's software renderer, then hands them
 * out as RGB pixels or a PNG file. A canvas that could not be made throws nothing: it keeps the
 * reason in its error text, and drawing and reading check Ok first. SDL may queue drawing
 * commands, so the renderer is flushed before the surface is read. The free functions at the end
 * make a canvas for a single frame.
 */
#include "frontend/window/Offscreen.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "frontend/paint/PngFile.h"
#include "frontend/window/FrameRenderer.h"
#include "platform/host/Runtime.h"

namespace frontend {

struct OffscreenCanvas::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<FrameRenderer> frame;  // made after the renderer, gone before it
  // Zero counts for LastFrame to refer to when there is no frame renderer.
  FrameStats none;
  std::string error;
};

OffscreenCanvas::OffscreenCanvas(int width, int height) : impl_(std::make_unique<Impl>()) {
  if (width <= 0 || height <= 0) {
    impl_->error = "the canvas size must be positive";
    return;
  }
  impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
  // The renderer stays null if the surface failed too, so this one test covers both calls and
  // SDL_GetError tells of whichever went wrong.
  if (impl_->renderer)
    impl_->frame = std::make_unique<FrameRenderer>(impl_->renderer, [s = impl_->surface] { return s; });
  else
    impl_->error = SDL_GetError();
}

// Taken down in reverse order of making: the renderer draws into the surface but does not own it,
// so the surface is freed last.
OffscreenCanvas::~OffscreenCanvas() {
  impl_->frame.reset();
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->surface) SDL_FreeSurface(impl_->surface);
}

bool OffscreenCanvas::Ok() const {
  return impl_->renderer != nullptr;
}
const std::string& OffscreenCanvas::Error() const {
  return impl_->error;
}
int OffscreenCanvas::Width() const {
  return impl_->surface ? impl_->surface->w : 0;
}
int OffscreenCanvas::Height() const {
  return impl_->surface ? impl_->surface->h : 0;
}
void OffscreenCanvas::KeepBackdrop(bool keep) {
  if (impl_->frame) impl_->frame->KeepBackdrop(keep);
}

const FrameStats& OffscreenCanvas::LastFrame() const {
  return impl_->frame ? impl_->frame->LastFrame() : impl_->none;
}

SDL_Renderer* OffscreenCanvas::Target() {
  return impl_->renderer;
}

void OffscreenCanvas::Render(host::Runtime& runtime) {
  if (!Ok()) return;
  host::ScreenSize before = runtime.Screen();
  runtime.SetScreenSize({Width(), Height()});
  impl_->frame->Draw(runtime);
  SDL_RenderFlush(impl_->renderer);
  runtime.SetScreenSize(before);
}

Image OffscreenCanvas::Pixels() const {
  Image image;
  if (!Ok()) return image;
  SDL_RenderFlush(impl_->renderer);
  SDL_Surface* s = impl_->surface;
  image.width = s->w;
  image.height = s->h;
  // Widened before multiplying, so a large canvas does not overflow int.
  image.pixels.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // The pitch is a row's length in bytes and may be more than four times the width, so rows are
    // stepped in bytes and only then read as 32-bit pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint8 r, g, b;
      SDL_GetRGB(row[x], s->format, &r, &g, &b);
      image.pixels[static_cast<size_t>(y) * static_cast<size_t>(s->w) + static_cast<size_t>(x)] = {r, g, b};
    }
  }
  SDL_UnlockSurface(s);
  return image;
}

bool OffscreenCanvas::SavePng(const std::filesystem::path& file, std::string* error) const {
  if (!Ok()) {
    if (error) *error = impl_->error;
    return false;
  }
  SDL_RenderFlush(impl_->renderer);
  return SavePngFile(impl_->surface, file, error);
}

Rgb Image::At(int x, int yFromTop) const {
  // Outside the picture the answer is black; this also covers an empty image, whose width and
  // height are 0.
  if (x < 0 || yFromTop < 0 || x >= width || yFromTop >= height) return {};
  return pixels[static_cast<size_t>(yFromTop) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

Rgb Image::AtScreen(float x, float y) const {
  // Flips y to count from the top: in an image 100 high, y 0.5 gives row 99 and y 99.5 row 0.
  // Floor, unlike a plain cast, sends x -0.5 to -1, which At rejects, rather than to column 0.
  return At(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(static_cast<float>(height) - y)));
}

// With a canvas that could not be made, both calls return early and the image comes back empty.
Image RenderToImage(host::Runtime& runtime, int width, int height) {
  OffscreenCanvas canvas(width, height);
  canvas.Render(runtime);
  return canvas.Pixels();
}

bool RenderToPng(host::Runtime& runtime, int width, int height, const std::filesystem::path& file,
                 std::string* error) {
  OffscreenCanvas canvas(width, height);
  if (!canvas.Ok()) {
    if (error) *error = canvas.Error();
    return false;
  }
  canvas.Render(runtime);
  return canvas.SavePng(file, error);
}

}  // namespace frontend
