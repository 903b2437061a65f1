// The raster's own plain types: the 32-bit pixel buffer it writes into and the whole-pixel points,
// rects and colours it fills with. No window system's types, so the fills serve any buffer of
// pixels (a window's surface, an offscreen picture); paint/SurfaceBuffer.h binds SDL's surfaces.
#pragma once

#include <cstdint>

namespace frontend {

// `w` × `h` pixels of 32 bits, rows `pitch` bytes apart, from the top left. Never owned.
struct PixelBuffer {
  uint32_t* pixels = nullptr;
  int pitch = 0;
  int w = 0, h = 0;
};

// Where a pixel keeps its 8-bit channels: green in the second byte, red and blue in the first and
// third (red low, as ABGR8888 has it) or the other way round (ARGB8888, RGB888), alpha in the top
// byte or nowhere (the byte is then left 0).
struct PixelLayout {
  bool hasAlpha = false;
  bool redLow = false;
};

struct PixelPoint {
  int x = 0, y = 0;  // pixels from the top left
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Straight (not premultiplied) alpha; 255 is opaque.
struct PixelColour {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

}  // namespace frontend
