// Small helpers the motions are written with: turns about the model's axes, and keyed curves.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "platform/host/Math.h"

namespace frontend::curves {

inline constexpr float kTau = 6.2831853f;

// Positive pitch leans an upright bone forward (toward +z) and swings a hanging limb backward.
inline host::Quat Pitch(float degrees) {
  return host::Quat::AngleAxis(degrees, host::Vec3::Right());
}
// Positive roll swings a hanging limb toward +x (outward for a right limb).
inline host::Quat Roll(float degrees) {
  return host::Quat::AngleAxis(degrees, host::Vec3::Forward());
}
// Positive yaw turns +z toward +x.
inline host::Quat Yaw(float degrees) {
  return host::Quat::AngleAxis(degrees, host::Vec3::Up());
}

inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float Smooth(float t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}

// Eases between (time, value) keys given in increasing time; flat outside them.
inline float Keys(float t, std::initializer_list<std::pair<float, float>> keys) {
  const auto* k = keys.begin();
  if (t <= k->first) return k->second;
  for (const auto* next = k + 1; next != keys.end(); k = next, ++next)
    if (t <= next->first)
      return host::Lerp(k->second, next->second, Smooth((t - k->first) / (next->first - k->first)));
  return k->second;
}

// Overshoots a little before settling at 1.
inline float EaseOutBack(float t) {
  constexpr float c1 = 1.70158f, c3 = c1 + 1;
  float u = Clamp01(t) - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}

}  // namespace frontend::curves
