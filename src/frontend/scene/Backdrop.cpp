/*
 * Keeps a finished picture, its keys and the signature it was made from together. StartKeys marks
 * the old picture unusable and hands out fresh keys; once the caller has painted through them,
 * Save copies the pixels, reduces the keys to a minimum per tile and makes the pending signature
 * the held one.
 */
#include "frontend/scene/Backdrop.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace frontend {

bool Backdrop::Holds(const SurfaceFill& fill) const {
  return valid_ && width_ == fill.Width() && height_ == fill.Height() && held_ == next_;
}

float* Backdrop::StartKeys(const SurfaceFill& fill) {
  valid_ = false;
  width_ = fill.Width();
  height_ = fill.Height();
  keys_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_),
               std::numeric_limits<float>::infinity());
  return keys_.data();
}

void Backdrop::Save(SurfaceFill& fill) {
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  fill.CopyPixels(pixels_.data());
  fill.ForgetWrites();
  constexpr int tw = SurfaceFill::kTileWidth, th = SurfaceFill::kTileHeight;
  // Rounded up, so a partial tile at the right or bottom edge gets a floor too.
  const int tilesX = (width_ + tw - 1) / tw, tilesY = (height_ + th - 1) / th;
  floors_.assign(static_cast<size_t>(tilesX) * static_cast<size_t>(tilesY),
                 std::numeric_limits<float>::infinity());
  for (int y = 0; y < height_; ++y) {
    const float* row = keys_.data() + static_cast<ptrdiff_t>(y) * width_;
    float* floor = floors_.data() + static_cast<ptrdiff_t>(y / th) * tilesX;
    for (int x = 0; x < width_; ++x) floor[x / tw] = std::min(floor[x / tw], row[x]);
  }
  held_.swap(next_);
  next_.clear();
  valid_ = true;
}

}  // namespace frontend
