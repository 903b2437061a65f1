// What the scene looks like this frame: every visible mesh with the world transform it is drawn
// with (its scene transform with the figures' motions on top) and its drawn colour. Built fresh
// each frame into buffers that keep their capacity.
#pragma once

#include <deque>
#include <vector>

#include "frontend/figures/Skeleton.h"
#include "platform/host/Animator.h"
#include "platform/host/MeshRenderer.h"
#include "platform/host/Runtime.h"

namespace frontend {

struct WalkState;

// Position, rotation and per-axis scale, composed the way the host composes an object's
// world transform from its parent's.
struct Transform {
  host::Vec3 position;
  host::Quat rotation;
  host::Vec3 scale = host::Vec3::One();

  host::Vec3 Apply(host::Vec3 local) const { return position + rotation * host::Scale(scale, local); }
  Transform Child(host::Vec3 localPosition, host::Quat localRotation, host::Vec3 localScale) const {
    return {Apply(localPosition), rotation * localRotation, host::Scale(scale, localScale)};
  }
};

// What the painters read of a mesh renderer, kept beside its pose: painting a frame's meshes in
// depth order then reads one array instead of objects all over the heap.
struct MeshForm {
  host::Shape shape = host::Shape::Box;
  host::Vec3 size = host::Vec3::One();
  host::Vec3 offset;
  float cornerAngle = 30;
};

struct PosedMesh {
  const host::MeshRenderer* renderer;
  MeshForm form;  // the renderer's shape, size, offset and corner angle
  Transform world;
  host::Color color;  // the surface colour before light and fog
  int layer;
};

// The root of an animated model, for its shadow.
struct PosedFigure {
  Rig rig;
  host::Vec3 position;
  host::Vec3 forward;
  float hipHeight;
  bool mounted;
  int layer;
};

// The tint rule: the tint is the material's colour, or for a skinned mesh its skin's colour; a
// tint with alpha 0 leaves the art as it is, any other multiplies it (white: as is).
host::Color DrawnColor(const host::Material& material, const host::Material* skin);

class PosedScene {
 public:
  // Walks the active objects of the runtime at its current game time.
  void Build(const host::Runtime& runtime);

  const std::vector<PosedMesh>& Meshes() const { return meshes_; }
  const std::vector<PosedFigure>& Figures() const { return figures_; }

 private:
  void Visit(const host::SceneObject& object, const WalkState& parent);

  double now_ = 0;
  std::vector<PosedMesh> meshes_;
  std::vector<PosedFigure> figures_;
  std::deque<Pose> poses_;
  size_t posesUsed_ = 0;
};

// The world transform `object` is drawn with at game time `now`.
Transform DrawnTransform(const host::SceneObject& object, double now);

}  // namespace frontend
