#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Triangle mesh data on the CPU. Front faces wind clockwise seen from outside, the usual
// order for a left-handed world; normals point outward.
class Mesh {
 public:
  std::string Name;
  std::vector<Vec3> Positions;
  std::vector<Vec3> Normals;
  std::vector<Vec2> Uvs;
  std::vector<std::uint32_t> Indices;

  std::size_t VertexCount() const { return Positions.size(); }
  std::size_t TriangleCount() const { return Indices.size() / 3; }
  // Dense number of a built-in primitive (0..PrimitiveCount-1), -1 for other meshes.
  int PrimitiveIndex() const { return _primitive; }

  // The generated primitive of that name ("box", "sphere", "capsule", "cylinder", "plane",
  // "cone"), built once and shared; null for any other name.
  static const Mesh* Primitive(std::string_view name);
  static const Mesh* PrimitiveAt(int index);
  static constexpr int PrimitiveCount = 6;

  // Unit-sized shapes centred on the origin: box 1 m, sphere 1 m across, capsule and cylinder
  // 2 m tall and 1 m across, cone 1 m tall with a 1 m base, plane 10 x 10 m facing up.
  static Mesh Box();
  static Mesh Sphere(int longitude = 24, int latitude = 16);
  static Mesh Capsule(int longitude = 24, int capRings = 8);
  static Mesh Cylinder(int segments = 24);
  static Mesh Plane(int cells = 10);
  static Mesh Cone(int segments = 24);

 private:
  int _primitive = -1;
};

}  // namespace engine
