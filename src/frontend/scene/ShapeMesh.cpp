/*
 * Builds the polygon meshes that solids are drawn from, in unit size, to be stretched by
 * ShapeScale. Small helpers append rings of vertices and the faces joining them by index, so each
 * maker depends on the order in which its vertices were added. Corners may run either way round a
 * face, since normals are turned outward from the mesh's center afterwards. UnitMesh hands out
 * shared ready-made shapes, while BuildHexPrism fills a mesh owned by the caller because its
 * corner angle varies.
 */
#include "frontend/scene/ShapeMesh.h"

#include <cmath>

namespace frontend {
namespace {

using host::Vec3;

constexpr float kDegToRad = 0.017453292f;
constexpr int kRoundSides = 12;
constexpr int kSphereSlices = 10;
constexpr int kSphereStacks = 6;
// Below this many pixels across, round shapes are drawn with fewer sides: the facets of the full
// ones would be a pixel or two wide.
constexpr float kSmallPixels = 24;
constexpr int kSmallRoundSides = 8;
constexpr int kSmallSphereSlices = 8;
constexpr int kSmallSphereStacks = 4;

// Returns the new vertex's index, which has to fit 16 bits.
uint16_t Add(ShapeMesh& m, Vec3 v) {
  m.vertices.push_back(v);
  return static_cast<uint16_t>(m.vertices.size() - 1);
}

// Adds `sides` consecutive vertices, starting at startDegrees from +x and turning toward +z; caps
// and sides count on them being consecutive.
void AddRing(ShapeMesh& m, int sides, float radius, float y, float startDegrees) {
  for (int i = 0; i < sides; ++i) {
    float a = (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * kDegToRad;
    Add(m, {radius * std::cos(a), y, radius * std::sin(a)});
  }
}

// The whole ring becomes one polygon. PlacedMesh::ForEachFacing reads at most 16 corners of a
// face, so a ring with more sides would lose part of its cap there.
void AddCap(ShapeMesh& m, uint16_t first, int sides) {
  for (int i = 0; i < sides; ++i) m.indices.push_back(static_cast<uint16_t>(first + i));
  m.faceSizes.push_back(static_cast<uint8_t>(sides));
}

void AddSides(ShapeMesh& m, uint16_t top, uint16_t bottom, int sides) {
  for (int i = 0; i < sides; ++i) {
    // Wraps the last side back to the start: with 12 sides, i = 11 joins corner 11 to corner 0.
    auto j = static_cast<uint16_t>((i + 1) % sides);
    auto k = static_cast<uint16_t>(i);
    m.AddFace({static_cast<uint16_t>(top + k), static_cast<uint16_t>(top + j),
               static_cast<uint16_t>(bottom + j), static_cast<uint16_t>(bottom + k)});
  }
}

ShapeMesh MakeBox() {
  ShapeMesh m;
  // Bits 0, 1 and 2 of i choose the sign of x, y and z, so vertex 5 is (0.5, -0.5, 0.5). The faces
  // below rely on this numbering.
  for (int i = 0; i < 8; ++i) Add(m, {i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  m.AddFace({0, 1, 3, 2});  // -z
  m.AddFace({4, 5, 7, 6});  // +z
  m.AddFace({0, 1, 5, 4});  // -y
  m.AddFace({2, 3, 7, 6});  // +y
  m.AddFace({0, 2, 6, 4});  // -x
  m.AddFace({1, 3, 7, 5});  // +x
  return m;
}

ShapeMesh MakeSphere(int slices, int stacks) {
  ShapeMesh m;
  uint16_t top = Add(m, {0, 0.5f, 0});
  for (int s = 1; s < stacks; ++s) {
    float polar = 3.14159265f * static_cast<float>(s) / static_cast<float>(stacks);
    AddRing(m, slices, 0.5f * std::sin(polar), 0.5f * std::cos(polar), 0);
  }
  uint16_t bottom = Add(m, {0, -0.5f, 0});
  // Vertex 0 is the top pole, hence the 1. With 10 slices, ring(2, 10) wraps to 1 + 10 + 0 = 11,
  // the first vertex of the second ring.
  auto ring = [slices](int s, int i) { return static_cast<uint16_t>(1 + (s - 1) * slices + i % slices); };
  for (int i = 0; i < slices; ++i) {
    m.AddFace({top, ring(1, i), ring(1, i + 1)});
    // Quads join neighbouring rings only; the poles are closed by triangles. With 6 stacks, s runs
    // from 1 to 4.
    for (int s = 1; s + 1 < stacks; ++s)
      m.AddFace({ring(s, i), ring(s, i + 1), ring(s + 1, i + 1), ring(s + 1, i)});
    m.AddFace({bottom, ring(stacks - 1, i + 1), ring(stacks - 1, i)});
  }
  return m;
}

ShapeMesh MakeCylinder(int sides) {
  ShapeMesh m;
  AddRing(m, sides, 0.5f, 0.5f, 0);
  AddRing(m, sides, 0.5f, -0.5f, 0);
  AddCap(m, 0, sides);
  AddCap(m, static_cast<uint16_t>(sides), sides);
  AddSides(m, 0, static_cast<uint16_t>(sides), sides);
  return m;
}

ShapeMesh MakeCone() {
  ShapeMesh m;
  AddRing(m, kRoundSides, 0.5f, -0.5f, 0);
  uint16_t apex = Add(m, {0, 0.5f, 0});
  AddCap(m, 0, kRoundSides);
  for (int i = 0; i < kRoundSides; ++i)
    m.AddFace({apex, static_cast<uint16_t>(i), static_cast<uint16_t>((i + 1) % kRoundSides)});
  // A cone's centroid lies a quarter of its height above the base: -0.5 + 0.25.
  m.center = {0, -0.25f, 0};
  return m;
}

}  // namespace

void ShapeMesh::Clear() {
  vertices.clear();
  indices.clear();
  faceSizes.clear();
}

void ShapeMesh::AddFace(std::initializer_list<uint16_t> corners) {
  indices.insert(indices.end(), corners.begin(), corners.end());
  faceSizes.push_back(static_cast<uint8_t>(corners.size()));
}

// Needs `center` to be set first and to lie inside the shape, as it decides which way is out. The
// normals belong to the unstretched shape, one per face in face order, and a face without area
// gets a zero vector.
void ShapeMesh::FindNormals() {
  faceNormals.clear();
  size_t at = 0;
  for (uint8_t size : faceSizes) {
    // Newell's normal, then outward: away from the centre.
    Vec3 sum, middle;
    for (int i = 0; i < size; ++i) {
      const Vec3& a = vertices[indices[at + static_cast<size_t>(i)]];
      const Vec3& b = vertices[indices[at + static_cast<size_t>(i + 1 == size ? 0 : i + 1)]];
      sum += Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
      middle += a;
    }
    middle = middle / static_cast<float>(size);
    if (host::Dot(sum, middle - center) < 0) sum = -sum;
    faceNormals.push_back(sum.SqrLength() > 0 ? sum.Normalized() : Vec3{});
    at += size;
  }
}

namespace {
ShapeMesh WithNormals(ShapeMesh m) {
  m.FindNormals();
  return m;
}
}  // namespace

// The meshes are built on the first call and live until the program ends, so the references stay
// valid. A size of exactly 24 pixels still gets the full version, and cones and boxes have only
// one. HexPrism gets the box here; its real form comes from BuildHexPrism.
const ShapeMesh& UnitMesh(host::Shape shape, float pixelsAcross) {
  static const ShapeMesh box = WithNormals(MakeBox()),
                         sphere = WithNormals(MakeSphere(kSphereSlices, kSphereStacks)),
                         smallSphere = WithNormals(MakeSphere(kSmallSphereSlices, kSmallSphereStacks)),
                         cylinder = WithNormals(MakeCylinder(kRoundSides)),
                         smallCylinder = WithNormals(MakeCylinder(kSmallRoundSides)),
                         cone = WithNormals(MakeCone());
  const bool small = pixelsAcross < kSmallPixels;
  switch (shape) {
    case host::Shape::Sphere:
      return small ? smallSphere : sphere;
    case host::Shape::Cylinder:
      return small ? smallCylinder : cylinder;
    case host::Shape::Cone:
      return cone;
    case host::Shape::Box:
    case host::Shape::HexPrism:
      break;
  }
  return box;
}

// The top ring is vertices 0 to 5 at y = 0 and the bottom ring 6 to 11 at y = -1. The radius is 1,
// so size.x acts as a radius here, whereas for cylinders and cones, built with radius 0.5, it is a
// diameter. Face normals are not computed.
void BuildHexPrism(float cornerDegrees, ShapeMesh& out) {
  out.Clear();
  AddRing(out, 6, 1, 0, cornerDegrees);
  AddRing(out, 6, 1, -1, cornerDegrees);
  AddCap(out, 0, 6);
  AddCap(out, 6, 6);
  AddSides(out, 0, 6, 6);
  out.center = {0, -0.5f, 0};
}

// Shapes with a round or hexagonal base ignore size.z to keep that base regular: {2, 3, 9} becomes
// {2, 3, 2}.
host::Vec3 ShapeScale(host::Shape shape, host::Vec3 size) {
  switch (shape) {
    case host::Shape::HexPrism:
    case host::Shape::Cylinder:
    case host::Shape::Cone:
      return {size.x, size.y, size.x};
    case host::Shape::Box:
    case host::Shape::Sphere:
      break;
  }
  return size;
}

}  // namespace frontend
