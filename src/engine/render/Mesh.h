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
  // Its level of detail, 0 the finest, and its dense number among all built-in meshes
  // (0..PrimitiveSlots-1), -1 for other meshes.
  int Detail() const { return _detail; }
  int PrimitiveSlot() const { return _primitive < 0 ? -1 : _primitive * DetailLevels + _detail; }
  // The radius around the origin that holds every vertex.
  float BoundingRadius() const { return _radius; }

  // The generated primitive of that name ("box", "sphere", "capsule", "cylinder", "plane",
  // "cone"), built once and shared; null for any other name.
  static const Mesh* Primitive(std::string_view name);
  static const Mesh* PrimitiveAt(int index) { return PrimitiveAt(index, 0); }
  static constexpr int PrimitiveCount = 6;
  // Each primitive is built at DetailLevels levels: round ones with 24, 16 and 10 segments
  // around (DetailSegments), so a ball far away costs a sixth of the triangles of one close
  // up; flat ones are the same at every level. The draw list picks the level (MeshDetail.h).
  static constexpr int DetailLevels = 3;
  static constexpr int DetailSegments[DetailLevels] = {24, 16, 10};
  static constexpr int PrimitiveSlots = PrimitiveCount * DetailLevels;
  static const Mesh* PrimitiveAt(int index, int detail);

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
  int _detail = 0;
  float _radius = 0;
};

}  // namespace engine
