// What the front end draws for an object: a simple solid shape with a material. Characters,
// columns, weapons and projectiles are built from these; the look is data, not code.
#pragma once

#include <string>

#include "platform/host/Component.h"
#include "platform/host/Math.h"

namespace host {

struct Material {
  Color color = Color::White();      // the tint the game sets (SetColor)
  Color baseColor = Color::White();  // the surface colour of the art; drawn as base × tint
  std::string name;
};

enum class Shape {
  Box,       // size: full extents
  HexPrism,  // size.x: corner radius, size.y: height (the prism spans y from 0 down to -height)
  Sphere,    // size.x: diameter (scaled per axis by size)
  Cylinder,  // size.x: diameter, size.y: height, centred
  Cone,      // size.x: base diameter, size.y: height, apex toward +y
};

class MeshRenderer : public Component {
 public:
  using KindClass = MeshRenderer;
  static constexpr std::uint32_t kKind = kinds::Mesh;
  MeshRenderer() { kinds_ |= kKind; }

  Shape shape = Shape::Box;
  Vec3 size = Vec3::One();
  Vec3 offset;  // of the shape's centre from the object, in local space
  Material material;
  bool visible = true;
  bool skinned = false;    // drawn with the tint of the SkinnedMeshRenderer above it
  float cornerAngle = 30;  // HexPrism: angle of the first corner from +x toward +z

  void SetColor(Color c) { material.color = c; }
  std::unique_ptr<Component> Copy() const override { return std::make_unique<MeshRenderer>(*this); }
};

// The tintable skin of a jointed figure: every MeshRenderer below its object marked `skinned`
// is drawn with this material's colour as its tint. A tint with alpha 0 leaves the art as it is.
class SkinnedMeshRenderer : public Component {
 public:
  using KindClass = SkinnedMeshRenderer;
  static constexpr std::uint32_t kKind = kinds::Skin;
  SkinnedMeshRenderer() { kinds_ |= kKind; }
  Material material{Color{0, 0, 0, 0}, Color::White(), "skin"};
  void SetColor(Color c) { material.color = c; }
  std::unique_ptr<Component> Copy() const override { return std::make_unique<SkinnedMeshRenderer>(*this); }
};

}  // namespace host
