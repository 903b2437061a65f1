// Whether the frame the runtime holds would look different from the one last drawn, so a window
// can leave a still screen alone instead of painting the same pixels 60 times a second.
//
// It compares what the painters are given, not what the game did: the screen size, fog, every
// camera, every posed mesh (its scene transform with the figures' motions on top, shape, size,
// colour, layer), the figures' shadows and each interface camera's draw list (texts, pictures,
// colours, rects, masks). So no setter anywhere has to remember to say it changed, and anything
// new the painters are handed through these is seen too.
//
// One allowance: a mesh or shadow that has moved less than kStillPixels on the screen since the
// frame last drawn counts as still (a standing figure's breathing moves its arms a pixel a
// second). Movement adds up against the drawn frame, so the picture is never further off than
// that; anything else that differs at all draws.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "frontend/scene/PosedScene.h"
#include "platform/host/Math.h"
#include "platform/host/MeshRenderer.h"
#include "platform/widgets/DrawList.h"

namespace host {
class Camera;
class Runtime;
}  // namespace host

namespace frontend {

class FrameChanges {
 public:
  // Screen pixels a mesh may drift from where it was last drawn before it is drawn again.
  static constexpr float kStillPixels = 0.5f;

  // Looks at the frame the runtime holds now: true when it differs from the one last kept, or
  // when none is kept.
  bool Changed(const host::Runtime& runtime);
  // The frame looked at last is now on the screen.
  void Keep();
  // What is on the screen is unknown (exposed, resized, a new surface): the next frame draws.
  void Forget() { kept_ = false; }

 private:
  struct CameraLook {
    const host::Camera* camera;
    host::Vec3 position;
    host::Quat rotation;
    host::Vec3 scale;
    float orthographicSize, nearClip, farClip, fixedAspect;
    int order;
    uint32_t cullingMask;
    host::Color background;
    bool clearBackground;
    int screenWidth, screenHeight;
    bool operator==(const CameraLook&) const = default;
  };
  struct MeshLook {
    const host::MeshRenderer* renderer;
    host::Shape shape;
    host::Vec3 size, offset;
    float cornerAngle;
    host::Color color;
    int layer;
    // Where the shape's centre and its three half-extents land in the world: every corner of the
    // unit shape is within one of each from the centre.
    std::array<host::Vec3, 4> frame;
  };
  struct ShadowLook {
    int rig;
    bool mounted;
    int layer;
    float hipHeight;
    host::Vec3 position, forward;
  };
  struct Look {
    int width = 0, height = 0;
    bool fog = false;
    std::vector<CameraLook> cameras;
    std::vector<MeshLook> meshes;
    std::vector<ShadowLook> shadows;
    std::vector<std::vector<widgets::DrawItem>> interface;  // per camera that sees the interface
    std::array<float, 32> pixelsPerUnit{};                  // per layer, the most any camera gives
  };

  void Take(const host::Runtime& runtime, Look& out);
  bool Differs(const Look& now, const Look& shown) const;
  bool MeshMoved(const MeshLook& a, const MeshLook& b, float pixelsPerUnit) const;

  PosedScene posed_;
  Look now_, shown_;
  bool kept_ = false;
};

}  // namespace frontend
