// One row of an ARGB8888 picture blended over one row of a 32-bit surface, as SurfaceFill::Blit
// draws it: four pixels at a time where the CPU allows, with runs of fully transparent pixels left
// alone and opaque ones copied. The scalar and wide paths give the same pixels.
#pragma once

#include <cstdint>

namespace frontend {

struct BlitTint {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool Plain() const { return (r & g & b & a) == 255; }
};

struct BlitTarget {
  bool hasAlpha = false;  // the surface keeps alpha in its top byte (else the byte is left 0)
  bool redLow = false;    // red in the low byte, as ABGR8888 has it
};

// `n` source pixels from `in` over `out`. Untinted pixels blend in SDL's quick steps of 1/256,
// tinted ones in its exact steps of 1/255.
void BlitRow(const uint32_t* in, uint32_t* out, int n, BlitTint tint, BlitTarget target);

}  // namespace frontend
