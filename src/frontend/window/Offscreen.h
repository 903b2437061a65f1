// Rendering without a window: the scene drawn into a software surface, read back as pixels or
// saved as PNG. Needs no video driver, so it works on a machine without a display.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/window/FrameRenderer.h"

struct SDL_Renderer;

namespace host {
class Runtime;
}

namespace frontend {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// Pixels row by row from the top, as they are saved.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;

  Rgb At(int x, int yFromTop) const;
  // At a host screen position (pixels from the bottom left), as cameras project.
  Rgb AtScreen(float x, float y) const;
};

// A software canvas that can be drawn into again and again (benchmarks, tests, tools).
class OffscreenCanvas {
 public:
  OffscreenCanvas(int width, int height);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  bool Ok() const;
  const std::string& Error() const;
  int Width() const;
  int Height() const;

  // Draws the runtime's current frame. The runtime's screen size is set to the canvas size
  // while drawing, so cameras project onto the canvas, and put back after. The interface is laid
  // out for the screen of the last step: step at the canvas size for an interface that fits it.
  void Render(host::Runtime& runtime);
  Image Pixels() const;
  const FrameStats& LastFrame() const;
  // See SceneRenderer::KeepBackdrop.
  void KeepBackdrop(bool keep);
  bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;
  // For drawing more on top (text, tests).
  SDL_Renderer* Target();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One frame of the runtime at its current game time.
Image RenderToImage(host::Runtime& runtime, int width, int height);
// False (with the reason in `error`) when the canvas or the file could not be made.
bool RenderToPng(host::Runtime& runtime, int width, int height, const std::filesystem::path& file,
                 std::string* error = nullptr);

}  // namespace frontend
