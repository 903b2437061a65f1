#include "frontend/scene/Backdrop.h"

#include <algorithm>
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
  held_.swap(next_);
  next_.clear();
  valid_ = true;
}

}  // namespace frontend
