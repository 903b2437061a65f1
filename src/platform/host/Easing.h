// Easing curves: pure functions from [0, 1] onto [0, 1].
#pragma once

#include <cmath>

namespace host {

enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };

inline float ApplyEase(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::EaseIn:
      return t * t;
    case Ease::EaseOut:
      return t * (2 - t);
    case Ease::EaseInOut:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::BounceOut: {
      // A short overshoot that settles: pleasant for popups and hands.
      float s = 1.70158f, u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::BounceIn: {
      float s = 1.70158f;
      return t * t * ((s + 1) * t - s);
    }
  }
  return t;
}

}  // namespace host
