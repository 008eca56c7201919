/*
 * Checks the built-in primitive meshes: their size, vertex counts, normals, winding and lookup.
 * One parameterised test runs the same geometric checks on each listed shape, and the plain tests
 * cover facts about single shapes and the behaviour of lookup by name and index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Mesh.h"

namespace {

using engine::Mesh;
using engine::Vec3;

// What one primitive must look like; Name is both the lookup key and the suffix of the test's
// name.
struct PrimitiveCase {
  std::string Name;
  int Vertices;
  Vec3 Extent;  // Half size of the bounding box.
  bool Closed;  // Normals point away from the centre (all but the plane).
};

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshTest, HasDocumentedSizeAndOutwardNormalsWoundClockwiseFromOutside) {
  const PrimitiveCase& c = GetParam();
  const Mesh* mesh = Mesh::Primitive(c.Name);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->Name, c.Name);
  EXPECT_EQ(mesh->VertexCount(), static_cast<std::size_t>(c.Vertices));
  ASSERT_EQ(mesh->Normals.size(), mesh->VertexCount());
  ASSERT_EQ(mesh->Uvs.size(), mesh->VertexCount());
  ASSERT_EQ(mesh->Indices.size() % 3, 0u);
  EXPECT_GT(mesh->TriangleCount(), 0u);

  // Start inverted, so the first vertex sets both bounds.
  Vec3 lo(1e9f), hi(-1e9f);
  for (std::size_t v = 0; v < mesh->VertexCount(); ++v) {
    const Vec3& p = mesh->Positions[v];
    const Vec3& n = mesh->Normals[v];
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << "vertex " << v;
    // The shapes are centred on the origin, so a position is also the direction outward. The plane
    // passes through the origin, where the product would be 0.
    if (c.Closed) {
      EXPECT_GT(glm::dot(n, p), 0.0f) << "vertex " << v << " normal points inward";
    }
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(hi[axis], c.Extent[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(lo[axis], -c.Extent[axis], 1e-4f) << "axis " << axis;
  }
  for (std::size_t t = 0; t < mesh->Indices.size(); t += 3) {
    std::uint32_t a = mesh->Indices[t], b = mesh->Indices[t + 1], cc = mesh->Indices[t + 2];
    // Asserted before the indices are used, since a bad one would read past the end of the arrays.
    ASSERT_LT(std::max({a, b, cc}), mesh->VertexCount());
    // The cross product points along the normals when a, b, c run clockwise seen from outside in
    // left-handed axes. A zero length means the triangle has no area.
    Vec3 face = glm::cross(mesh->Positions[b] - mesh->Positions[a],
                           mesh->Positions[cc] - mesh->Positions[a]);
    ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
    // The sum of the three normals serves as their average, because only the sign matters.
    EXPECT_GT(glm::dot(face, mesh->Normals[a] + mesh->Normals[b] + mesh->Normals[cc]), 0.0f)
        << "triangle " << t / 3 << " winds against its normals";
  }
}

// Counts include vertices repeated where normals or texture coordinates differ: a box needs 6
// faces * 4 = 24, not 8. The plane is a grid of 11 * 11 = 121.
INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveMeshTest,
    ::testing::Values(PrimitiveCase{"box", 24, Vec3(0.5f), true},
                      PrimitiveCase{"sphere", 17 * 25, Vec3(0.5f), true},
                      PrimitiveCase{"capsule", 18 * 25, Vec3(0.5f, 1, 0.5f), true},
                      PrimitiveCase{"cylinder", 2 * 25 + 2 * 26, Vec3(0.5f, 1, 0.5f), true},
                      PrimitiveCase{"plane", 11 * 11, Vec3(5, 0, 5), false},
                      PrimitiveCase{"cone", 2 * 25 + 26, Vec3(0.5f), true}),
    [](const auto& param) { return param.param.Name; });

TEST(MeshTest, BoxHasTwoTrianglesPerFaceAndPlaneFacesUp) {
  // 6 faces * 2 triangles * 3 indices.
  EXPECT_EQ(Mesh::Primitive("box")->Indices.size(), 36u);
  for (const Vec3& n : Mesh::Primitive("plane")->Normals) EXPECT_EQ(n, Vec3(0, 1, 0));
}

TEST(MeshTest, PrimitivesAreBuiltOnceAndUnknownNamesGiveNull) {
  // Equal pointers show that both lookups return one shared mesh.
  EXPECT_EQ(Mesh::Primitive("sphere"), Mesh::Primitive("sphere"));
  EXPECT_EQ(Mesh::Primitive("sphere")->PrimitiveIndex(), 1);
  // Names are case-sensitive.
  EXPECT_EQ(Mesh::Primitive("Box"), nullptr);
  EXPECT_EQ(Mesh::Primitive("teapot"), nullptr);
  // PrimitiveCount is one past the last valid index.
  EXPECT_EQ(Mesh::PrimitiveAt(Mesh::PrimitiveCount), nullptr);
}

}  // namespace
