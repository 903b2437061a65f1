// Horse motions: a four-beat gallop while "moving", a calm stand otherwise.
#include <cmath>

#include "frontend/figures/MotionCurves.h"
#include "frontend/figures/Motions.h"

namespace frontend {

void PoseHorse(const MotionInput& in, Pose& out) {
  using curves::Pitch;
  using curves::Yaw;
  out.Reset();
  if (!in.animator) return;
  float t = static_cast<float>(in.now);
  float h = in.hipHeight;
  if (in.animator->GetBool("moving")) {
    float w = curves::kTau * motion::kGallopCyclesPerSecond * t + in.phase;
    // Hind legs lead, the fronts follow half a stride later, each pair a little apart.
    struct Leg {
      Bone bone;
      float lag;
    };
    for (Leg leg :
         {Leg{Bone::LegBL, 0}, Leg{Bone::LegBR, 0.1f}, Leg{Bone::LegFL, 0.45f}, Leg{Bone::LegFR, 0.55f}})
      out[leg.bone].rotation = Pitch(-38 * std::sin(w - curves::kTau * leg.lag));
    out[Bone::Body].rotation = Pitch(4 * std::sin(w));
    out[Bone::Body].offset = {0, 0.06f * h * std::sin(w), 0};
    out[Bone::HorseNeck].rotation = Pitch(10 * std::sin(w + 1));
    out[Bone::HorseHead].rotation = Pitch(-6 * std::sin(w + 1));
    out[Bone::Tail].rotation = Pitch(35 + 8 * std::sin(3 * w));
    return;
  }
  float b = std::sin(curves::kTau * 0.25f * t + in.phase);
  out[Bone::HorseNeck].rotation = Pitch(2.5f * b);
  out[Bone::HorseHead].rotation = Pitch(2 * b);
  out[Bone::Tail].rotation = Yaw(10 * std::sin(curves::kTau * 0.4f * t + in.phase));
  out[Bone::Body].offset = {0, 0.005f * h * b, 0};
}

}  // namespace frontend
