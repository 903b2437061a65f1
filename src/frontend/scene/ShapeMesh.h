// Unit meshes of the host's solid shapes, as convex polygons. Only the outline matters: the
// renderer finds each face's outward normal itself, so winding is free.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/Math.h"
#include "platform/host/MeshRenderer.h"

namespace frontend {

struct ShapeMesh {
  std::vector<host::Vec3> vertices;
  std::vector<uint16_t> indices;   // the faces' corners, face after face
  std::vector<uint8_t> faceSizes;  // corners per face
  host::Vec3 center;               // inside the shape, to tell outward from inward
  // Per face, its outward unit normal: filled for the unit meshes.
  std::vector<host::Vec3> faceNormals;

  void Clear();
  void AddFace(std::initializer_list<uint16_t> corners);
  // Works out faceNormals from the corners and the centre.
  void FindNormals();
};

// Box: extents 1; Sphere: diameter 1; Cylinder and Cone: diameter 1, height 1, centred, apex +y.
// Spheres and cylinders have fewer sides when they are drawn fewer than about 24 pixels across.
const ShapeMesh& UnitMesh(host::Shape shape, float pixelsAcross = 1e9f);

// A hexagonal prism of corner radius 1 from y = 0 down to y = -1, its first corner at
// `cornerDegrees` from +x toward +z. Face 0 is the top.
void BuildHexPrism(float cornerDegrees, ShapeMesh& out);

// How a unit mesh is stretched to a renderer's size (diameters and heights as the host defines).
host::Vec3 ShapeScale(host::Shape shape, host::Vec3 size);

}  // namespace frontend
