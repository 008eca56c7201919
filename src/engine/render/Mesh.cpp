/*
 * Generates the built-in primitive meshes. Round shapes come from spinning a profile around the y
 * axis, with discs closing flat ends; the box and the plane are laid out directly. Each builder
 * appends vertices and indices and then runs Finish, which settles the winding from the normals,
 * so a builder may list corners in either order but must supply outward normals. PrimitiveAt
 * builds the whole set on its first call and afterwards hands out pointers into that shared table.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {

namespace {

// One point of a profile: Radius is its distance from the y axis, and V is the texture coordinate
// of the whole ring spun from it.
struct ProfilePoint {
  float Radius, Y;
  Vec2 Normal;  // (radial, y)
  float V;
};

// Spins a profile around the y axis; rings follow the profile, seams get duplicate vertices.
void Revolve(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
  // Indices start after the vertices already present, so several parts can share one mesh.
  auto base = static_cast<std::uint32_t>(m.Positions.size());
  for (const ProfilePoint& p : profile) {
    // The extra step repeats the first position with u = 1 instead of 0; sharing one vertex would
    // squeeze the whole texture backwards into the last segment.
    for (int i = 0; i <= segments; ++i) {
      float a = 2 * math::Pi * static_cast<float>(i) / static_cast<float>(segments);
      float c = std::cos(a), s = std::sin(a);
      m.Positions.emplace_back(p.Radius * c, p.Y, p.Radius * s);
      m.Normals.push_back(glm::normalize(Vec3(p.Normal.x * c, p.Normal.y, p.Normal.x * s)));
      m.Uvs.emplace_back(static_cast<float>(i) / static_cast<float>(segments), p.V);
    }
  }
  auto stride = static_cast<std::uint32_t>(segments + 1);
  // Each quad between neighbouring rings becomes two triangles. With 24 segments the stride is 25,
  // so in an empty mesh the quad at j = 1, i = 2 uses a = 27, b = 28, c = 52 and d = 53. Writing j
  // + 1 < size avoids the unsigned wrap that size - 1 would give for an empty profile.
  for (std::uint32_t j = 0; j + 1 < profile.size(); ++j) {
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
      std::uint32_t a = base + j * stride + i, b = a + 1, c = a + stride, d = c + 1;
      m.Indices.insert(m.Indices.end(), {a, b, c, b, d, c});
    }
  }
}

// Adds a flat cap as a fan around a centre vertex. The rim gets its own vertices with a vertical
// normal instead of reusing those of the wall, which keeps the edge sharp under light.
void Disc(Mesh& m, float y, float radius, float normalY, int segments) {
  auto centre = static_cast<std::uint32_t>(m.Positions.size());
  m.Positions.emplace_back(0, y, 0);
  m.Normals.emplace_back(0, normalY, 0);
  m.Uvs.emplace_back(0.5f, 0.5f);
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * math::Pi * static_cast<float>(i) / static_cast<float>(segments);
    m.Positions.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    m.Normals.emplace_back(0, normalY, 0);
    m.Uvs.emplace_back(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
  }
  for (int i = 0; i < segments; ++i) {
    auto k = centre + 1 + static_cast<std::uint32_t>(i);
    m.Indices.insert(m.Indices.end(), {centre, k, k + 1});
  }
}

// Drops degenerate triangles (poles, apexes) and makes every triangle wind so that
// cross(b - a, c - a) agrees with its vertex normals: clockwise seen from outside.
void Finish(Mesh& m) {
  std::vector<std::uint32_t> kept;
  kept.reserve(m.Indices.size());
  for (std::size_t t = 0; t + 2 < m.Indices.size(); t += 3) {
    std::uint32_t a = m.Indices[t], b = m.Indices[t + 1], c = m.Indices[t + 2];
    Vec3 face = glm::cross(m.Positions[b] - m.Positions[a], m.Positions[c] - m.Positions[a]);
    // The squared cross product is four times the squared area, so this drops triangles below
    // about 5e-7 square units. At a pole a whole ring falls on practically one point, which leaves
    // one triangle of each quad there without area.
    if (glm::dot(face, face) < 1e-12f) continue;
    Vec3 normal = m.Normals[a] + m.Normals[b] + m.Normals[c];
    // Exchanging two corners reverses the winding without touching any vertex.
    if (glm::dot(face, normal) < 0) std::swap(b, c);
    kept.insert(kept.end(), {a, b, c});
  }
  m.Indices = std::move(kept);
}

// Samples a quarter circle at even angles, so the unit r and y also serve as the outward normal.
// With radius 0.5, centreY 0.5 and 8 rings, j = 4 lies at 45 degrees: radius about 0.354 at height
// about 0.854.
std::vector<ProfilePoint> HemisphereProfile(float radius, float centreY, int rings, bool top,
                                            float v0, float v1) {
  std::vector<ProfilePoint> out;
  for (int j = 0; j <= rings; ++j) {
    // From the pole (j = 0) to the equator (j = rings).
    float t = static_cast<float>(j) / static_cast<float>(rings);
    float polar = t * math::Pi / 2;
    float r = std::sin(polar), y = std::cos(polar) * (top ? 1.0f : -1.0f);
    out.push_back({radius * r, centreY + radius * y, Vec2(r, y), v0 + (v1 - v0) * t});
  }
  return out;
}

}  // namespace

Mesh Mesh::Box() {
  Mesh m;
  m.Name = "box";
  // Each face: normal, then two axes spanning it.
  const std::array<std::array<Vec3, 3>, 6> faces{{
      {Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)},
      {Vec3(-1, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0)},
      {Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, 0, 1)},
      {Vec3(0, -1, 0), Vec3(1, 0, 0), Vec3(0, 0, -1)},
      {Vec3(0, 0, 1), Vec3(-1, 0, 0), Vec3(0, 1, 0)},
      {Vec3(0, 0, -1), Vec3(1, 0, 0), Vec3(0, 1, 0)},
  }};
  // Every face has four vertices of its own, 24 in all, because a corner shared by three faces
  // could hold only one normal.
  for (const auto& f : faces) {
    auto base = static_cast<std::uint32_t>(m.Positions.size());
    const std::array<Vec2, 4> corners{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
    for (Vec2 c : corners) {
      // Half the normal reaches the centre of the face, and the corner, shifted to -0.5..0.5,
      // moves along the two axes. On the +x face the corner (1, 0) becomes (0.5, -0.5, 0.5).
      m.Positions.push_back(0.5f * f[0] + (c.x - 0.5f) * f[1] + (c.y - 0.5f) * f[2]);
      m.Normals.push_back(f[0]);
      m.Uvs.push_back(c);
    }
    m.Indices.insert(m.Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  Finish(m);
  return m;
}

Mesh Mesh::Sphere(int longitude, int latitude) {
  Mesh m;
  m.Name = "sphere";
  std::vector<ProfilePoint> profile;
  // Runs from the top pole (v = 1) to the bottom pole (v = 0) in latitude + 1 rings.
  for (int j = 0; j <= latitude; ++j) {
    float polar = math::Pi * static_cast<float>(j) / static_cast<float>(latitude);
    float r = std::sin(polar), y = std::cos(polar);
    profile.push_back({0.5f * r, 0.5f * y, Vec2(r, y), 1 - static_cast<float>(j) / latitude});
  }
  Revolve(m, profile, longitude);
  Finish(m);
  return m;
}

Mesh Mesh::Capsule(int longitude, int capRings) {
  Mesh m;
  m.Name = "capsule";
  auto profile = HemisphereProfile(0.5f, 0.5f, capRings, true, 1.0f, 0.75f);
  auto bottom = HemisphereProfile(0.5f, -0.5f, capRings, false, 0.0f, 0.25f);
  // The bottom half is also generated from its pole, so it is appended in reverse to keep the
  // profile running from top to bottom. The two equators, at y = 0.5 and y = -0.5, then become
  // neighbours, and the quads between them form the straight wall, with v going from 0.75 to 0.25.
  profile.insert(profile.end(), bottom.rbegin(), bottom.rend());
  Revolve(m, profile, longitude);
  Finish(m);
  return m;
}

Mesh Mesh::Cylinder(int segments) {
  Mesh m;
  m.Name = "cylinder";
  Revolve(m, {{0.5f, 1, Vec2(1, 0), 1}, {0.5f, -1, Vec2(1, 0), 0}}, segments);
  Disc(m, 1, 0.5f, 1, segments);
  Disc(m, -1, 0.5f, -1, segments);
  Finish(m);
  return m;
}

Mesh Mesh::Plane(int cells) {
  Mesh m;
  m.Name = "plane";
  auto stride = static_cast<std::uint32_t>(cells + 1);
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      // With 10 cells, x = 3 gives u = 0.3 and a position of x = -2. `cells` must be above 0, as
      // it is the divisor.
      Vec2 uv(static_cast<float>(x) / cells, static_cast<float>(z) / cells);
      m.Positions.emplace_back(10 * (uv.x - 0.5f), 0, 10 * (uv.y - 0.5f));
      m.Normals.emplace_back(0, 1, 0);
      m.Uvs.push_back(uv);
    }
  }
  for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z) {
    for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
      std::uint32_t a = z * stride + x, b = a + 1, c = a + stride, d = c + 1;
      m.Indices.insert(m.Indices.end(), {a, c, b, b, c, d});
    }
  }
  Finish(m);
  return m;
}

Mesh Mesh::Cone(int segments) {
  Mesh m;
  m.Name = "cone";
  // The side's normal leans up by the slope: base radius 0.5 over a height of 1.
  Vec2 slant = glm::normalize(Vec2(1, 0.5f));
  // The apex is a ring of radius 0 rather than a single vertex, so each segment keeps its own
  // slanted normal there.
  Revolve(m, {{0, 0.5f, slant, 1}, {0.5f, -0.5f, slant, 0}}, segments);
  Disc(m, -0.5f, 0.5f, -1, segments);
  Finish(m);
  return m;
}

namespace {

// The primitive `index` at `detail`; rings follow the segments around, in proportion.
Mesh MakePrimitive(int index, int detail) {
  const int around = Mesh::DetailSegments[detail];
  // These numbers must match the order of `names` in Primitive, and 0 and 4 must stay the shapes
  // that PrimitiveAt treats as flat.
  switch (index) {
    case 0:
      return Mesh::Box();
    case 1:
      // Multiplying before dividing keeps the proportion in integers: 24, 16 and 10 segments get
      // 16, 10 and 6 bands.
      return Mesh::Sphere(around, around * 2 / 3);
    case 2:
      return Mesh::Capsule(around, around / 3);
    case 3:
      return Mesh::Cylinder(around);
    case 4:
      return Mesh::Plane();
    default:
      return Mesh::Cone(around);
  }
}

}  // namespace

const Mesh* Mesh::PrimitiveAt(int index, int detail) {
  // Flat primitives (the box and the plane) are one mesh at every level, so they batch.
  static const auto table = [] {
    struct Table {
      // Each mesh is allocated separately, so the raw pointers in Slots stay valid while this
      // vector grows and when the table is returned.
      std::vector<std::unique_ptr<Mesh>> Owned;
      std::array<const Mesh*, PrimitiveSlots> Slots{};
    } t;
    for (int i = 0; i < PrimitiveCount; ++i)
      for (int d = 0; d < DetailLevels; ++d) {
        const bool flat = i == 0 || i == 4;
        if (flat && d > 0) {
          // The last mesh added is still this shape's level 0, since its later levels add none.
          t.Slots.at(i * DetailLevels + d) = t.Owned.back().get();
          continue;
        }
        auto mesh = std::make_unique<Mesh>(MakePrimitive(i, d));
        mesh->_primitive = i;
        mesh->_detail = d;
        // Measured from the origin, not from a fitted centre; for the box it is the distance to a
        // corner, about 0.866.
        for (const Vec3& p : mesh->Positions)
          mesh->_radius = std::max(mesh->_radius, glm::length(p));
        t.Slots.at(i * DetailLevels + d) = mesh.get();
        t.Owned.push_back(std::move(mesh));
      }
    return t;
  }();
  if (index < 0 || index >= PrimitiveCount) return nullptr;
  // Slots are grouped by primitive: the sphere (1) at detail 2 is slot 1 * 3 + 2 = 5. An
  // out-of-range detail is clamped, whereas a bad index has already returned null.
  return table.Slots.at(index * DetailLevels + std::clamp(detail, 0, DetailLevels - 1));
}

const Mesh* Mesh::Primitive(std::string_view name) {
  static constexpr std::array<std::string_view, PrimitiveCount> names{
      "box", "sphere", "capsule", "cylinder", "plane", "cone"};
  // The position in `names` is the primitive's index; the match is exact, including case.
  for (int i = 0; i < PrimitiveCount; ++i)
    if (names[i] == name) return PrimitiveAt(i);
  return nullptr;
}

}  // namespace engine
