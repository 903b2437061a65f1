// The part of a scene that stays put from frame to frame (the sky, the columns and the seams
// between them), kept as a picture with a key per pixel: the painting order of what was painted
// there last. While nothing it was painted from changes, a frame starts from the picture and
// paints only what moves, each fill leaving alone the pixels that something nearer covers.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "frontend/raster/SurfaceFill.h"

namespace frontend {

class Backdrop {
 public:
  // What the next picture is painted from, as raw bits: compared whole, so any change repaints.
  void BeginSignature() { next_.clear(); }
  void Add(float v) {
    uint32_t bits;  // memcpy, not std::bit_cast: the web build's libc++ lacks it
    std::memcpy(&bits, &v, sizeof bits);
    next_.push_back(bits);
  }
  void Add(uint32_t v) { next_.push_back(v); }
  void Add(const void* p) {
    const auto bits = reinterpret_cast<uintptr_t>(p);
    next_.push_back(static_cast<uint32_t>(bits));
    next_.push_back(static_cast<uint32_t>(static_cast<uint64_t>(bits) >> 32));
  }
  // The picture held was painted from exactly this signature, at the fill's size.
  bool Holds(const SurfaceFill& fill) const;
  // The last frame was painted from this signature too: worth keeping a picture of. While the
  // camera pans or columns keep changing, frames are painted in one pass instead.
  bool Settled() const { return next_ == last_; }
  void Remember() { last_ = next_; }

  // Keys for a new picture of the fill's size, all "nothing painted here".
  float* StartKeys(const SurfaceFill& fill);
  float* Keys() { return keys_.data(); }
  // Per tile of the fill, the least key there (see SurfaceFill::UseKeys).
  const float* TileFloors() const { return floors_.data(); }
  // Takes the fill's pixels as the picture for the signature just built; from here on the fill
  // counts what is written over it.
  void Save(SurfaceFill& fill);
  // Puts the picture back where anything was written over it since.
  void Restore(SurfaceFill& fill) const { fill.PutWrittenPixels(pixels_.data()); }
  void Drop() { valid_ = false; }

 private:
  std::vector<uint32_t> held_, next_, last_;
  std::vector<uint32_t> pixels_;
  std::vector<float> keys_;
  std::vector<float> floors_;
  int width_ = 0, height_ = 0;
  bool valid_ = false;
};

}  // namespace frontend
