// The look's constants and colour arithmetic: the fixed light, the sky gradient behind each
// camera's view, and the fog that fades far faces into it.
#pragma once

#include <algorithm>

#include "platform/host/Math.h"

namespace frontend::shading {

// Toward the light: from above, a little from the left and from the viewer's side.
inline const host::Vec3 kToLight = host::Vec3{-0.45f, 1.0f, -0.55f}.Normalized();

// Brightness of a face with unit normal n: some light everywhere, more facing the sun or the sky.
inline float Brightness(host::Vec3 n) {
  return 0.38f + 0.55f * std::max(0.0f, host::Dot(n, kToLight)) + 0.12f * (0.5f + 0.5f * n.y);
}

inline host::Color Mix(host::Color a, host::Color b, float t) {
  return {host::Lerp(a.r, b.r, t), host::Lerp(a.g, b.g, t), host::Lerp(a.b, b.b, t), host::Lerp(a.a, b.a, t)};
}

// The sky behind a camera's view: its background colour, deeper at the top, hazy at the bottom.
struct Sky {
  host::Color top;
  host::Color bottom;

  static Sky Of(host::Color background) {
    host::Color deep{background.r * 0.72f, background.g * 0.80f, background.b * 0.92f, 1};
    return {deep, Mix(background, host::Color::White(), 0.42f)};
  }
  // fromTop: 0 at the top row, 1 at the bottom row.
  host::Color At(float fromTop) const { return Mix(top, bottom, std::clamp(fromTop, 0.0f, 1.0f)); }
};

// How much of the sky covers a face at `depth` in the scene's depth range [nearest, farthest].
inline float FogAmount(float depth, float nearest, float farthest) {
  if (farthest - nearest < 1e-4f) return 0;
  float t = std::clamp((depth - nearest) / (farthest - nearest), 0.0f, 1.0f);
  float s = std::clamp((t - 0.1f) / 0.9f, 0.0f, 1.0f);
  return 0.72f * s * s * (3 - 2 * s);
}

// The edge drawn around the tops of columns.
inline constexpr float kTileEdge = 0.72f;
// Column sides darken by this much per band of this many radii below the column's top.
inline constexpr float kSideBand = 0.45f;
inline constexpr float kSideDarkening = 0.09f;
inline constexpr float kSideDarkest = 0.55f;
// The seams between columns that do not quite touch.
inline constexpr float kSeamShade = 0.35f;
// Figures' shadows on the column under them.
inline constexpr float kShadowDarkness = 0.58f;

}  // namespace frontend::shading
