/*
 * Checks how a draw list turns the mesh renderers in a scene into instances and batches. Tests add
 * renderers to the fixture's runtime, call Build with its camera, then read Instances and
 * MeshBatches, where a batch names a run of instances by First and Count. Build takes in the state
 * of renderers, materials and camera at that moment, so tests build again after changing one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderRuntime.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Color;
using engine::DrawList;
using engine::Material;
using engine::MeshRenderer;
using engine::Vec3;

class DrawListTest : public ::testing::Test {
 protected:
  // The camera stands at z = -10 looking along +Z, so an object at depth z on its axis is z + 10 m
  // away.
  DrawListTest() {
    auto* o = engine::Object::Create("camera");
    o->GetTransform().SetPosition({0, 0, -10});
    camera = &o->AddComponent<engine::Camera>();
  }
  // The mesh name also names the object, which is why the message for an unknown mesh reads
  // "MeshRenderer on teapot".
  MeshRenderer& Add(const char* mesh, std::shared_ptr<Material> m, Vec3 at = {0, 0, 0}) {
    auto* o = engine::Object::Create(mesh);
    o->GetTransform().SetPosition(at);
    auto& r = o->AddComponent<MeshRenderer>();
    r.SetMesh(mesh);
    // A null material is not passed on, so the renderer keeps an empty slot and the default
    // material can be tested.
    if (m) r.SetSharedMaterial(std::move(m));
    return r;
  }
  // Declared before the list and ready before the constructor body runs, because creating the
  // camera object needs a live runtime.
  rendertest::RenderRuntime runtime;
  engine::Camera* camera;
  DrawList list;
};

TEST_F(DrawListTest, ChangingASharedMaterialRecoloursEveryRendererUsingIt) {
  auto wood = std::make_shared<Material>(Color{0.5f, 0.3f, 0.1f, 1});
  Add("box", wood);
  Add("sphere", wood);
  // The colour changes after both renderers were added, so the tint must come from the shared
  // material at Build and not from a copy made in Add.
  wood->SetColor({0, 1, 0, 1});
  list.Build(*camera);
  ASSERT_EQ(list.Instances().size(), 2u);
  for (const auto& instance : list.Instances()) EXPECT_EQ(instance.Tint, (Color{0, 1, 0, 1}));
}

// A ball 10 m away covers about 40 pixels of radius on a 960-pixel-high screen, one 25 m away
// 17 and one 50 m away 8: each gets the coarsest mesh whose outline still looks round. Boxes
// look the same at any size and stay one draw.
TEST_F(DrawListTest, RoundMeshesLoseTrianglesWithDistanceAndBoxesStayOneDraw) {
  engine::Screen::SetSize(540, 960);
  auto red = std::make_shared<Material>(Color{1, 0, 0, 1});
  // With the camera at -10 these depths are 10, 25 and 50 m away, one for each detail level.
  for (float z : {0.0f, 15.0f, 40.0f}) {
    Add("sphere", red, {0, 0, z});
    Add("box", red, {2, 0, z});
  }
  list.Build(*camera);
  std::vector<int> sphereDetails;
  int boxDraws = 0;
  for (const auto& b : list.MeshBatches()) {
    // A mesh slot packs shape and detail as shape * DetailLevels + detail: the division gives the
    // shape, the remainder the detail.
    const int shape = b.Mesh / engine::Mesh::DetailLevels;
    if (shape == engine::Mesh::Primitive("box")->PrimitiveIndex()) ++boxDraws;
    if (shape == engine::Mesh::Primitive("sphere")->PrimitiveIndex())
      sphereDetails.push_back(b.Mesh % engine::Mesh::DetailLevels);
  }
  EXPECT_EQ(boxDraws, 1);
  // Level 0 is the finest, and the order shows the near ball's batch coming before the far ones.
  EXPECT_EQ(sphereDetails, (std::vector<int>{0, 1, 2}));
  EXPECT_GT(engine::Mesh::PrimitiveAt(1, 0)->TriangleCount(),
            5 * engine::Mesh::PrimitiveAt(1, 2)->TriangleCount());
}

TEST_F(DrawListTest, InstancesShareOneDrawPerMeshShadingAndTexture) {
  auto red = std::make_shared<Material>(Color{1, 0, 0, 1});
  auto blue = std::make_shared<Material>(Color{0, 0, 1, 1});
  auto glow = std::make_shared<Material>(Color{1, 1, 0, 1}, true);
  // Red and blue alternate, yet colour travels per instance as Tint and so must not split the
  // batch.
  for (int i = 0; i < 20; ++i) Add("box", i % 2 ? red : blue, {float(i), 0, 0});
  for (int i = 0; i < 5; ++i) Add("sphere", red, {0, float(i), 0});
  Add("box", glow);
  list.Build(*camera);

  ASSERT_EQ(list.MeshBatches().size(), 3u);  // Lit boxes, unlit box, spheres.
  // Running end of the batches so far; each First must equal it, which rules out gaps and
  // overlaps.
  std::uint32_t next = 0;
  std::uint32_t boxes = 0;
  for (const auto& b : list.MeshBatches()) {
    EXPECT_EQ(b.First, next) << "batches cover the instances in order";
    next += b.Count;
    if (b.Mesh == engine::Mesh::Primitive("box")->PrimitiveSlot() && !b.Unlit) boxes = b.Count;
  }
  // 20 lit boxes, 5 spheres and 1 unlit box.
  EXPECT_EQ(next, 26u);
  EXPECT_EQ(boxes, 20u);
}

// A ground drawn before what stands on it would shade every pixel the blocks then cover.
TEST_F(DrawListTest, GroundsDrawLastAmongOpaqueBatchesAndDetailSplitsBatches) {
  auto ground = std::make_shared<Material>(Color{0.6f, 0.8f, 0.4f, 1});
  ground->SetTileSize(2);
  auto block = std::make_shared<Material>(Color{0.5f, 0.5f, 0.5f, 1});
  block->SetEdgeShade(0.3f);
  auto plain = std::make_shared<Material>(Color{0.5f, 0.5f, 0.5f, 1});
  auto glass = std::make_shared<Material>(Color{1, 1, 1, 0.5f});
  Add("plane", ground);
  Add("box", block);
  Add("box", plain);
  Add("sphere", glass);
  list.Build(*camera);

  const auto& batches = list.MeshBatches();
  ASSERT_EQ(batches.size(), 4u);
  // The two box batches may come in either order, so they are only compared with each other.
  EXPECT_FALSE(batches[0].Ground || batches[1].Ground);
  EXPECT_NE(batches[0].Edges, batches[1].Edges) << "edged and plain boxes need other shaders";
  EXPECT_TRUE(batches[2].Ground && !batches[2].Edges && !batches[2].Transparent);
  EXPECT_TRUE(batches[3].Transparent);
}

TEST_F(DrawListTest, EachMaterialSlotDrawsAndMissingOnesUseTheDefault) {
  auto& r = Add("box", nullptr);
  list.Build(*camera);
  ASSERT_EQ(list.Instances().size(), 1u);
  EXPECT_EQ(list.Instances()[0].Tint, engine::DefaultMaterial().GetColor());

  // Setting slot 2 grows the list to three; slots 0 and 1 stay empty but still draw with the
  // default material.
  r.SetMaterial(2, std::make_shared<Material>(Color{0, 0, 0, 1}));
  EXPECT_EQ(r.Materials().size(), 3u);
  EXPECT_EQ(r.SharedMaterial(), nullptr);
  list.Build(*camera);
  EXPECT_EQ(list.Instances().size(), 3u);
}

TEST_F(DrawListTest, SkipsDisabledInactiveAndMaskedRenderersAndUnknownMeshes) {
  auto m = std::make_shared<Material>();
  auto& off = Add("box", m);
  off.SetEnabled(false);
  Add("box", m).GetObject().SetActive(false);
  auto& hidden = Add("box", m);
  hidden.GetObject().SetLayer(5);
  // Clears bit 5 alone, so layer 5 is hidden from this camera and the other layers stay visible.
  camera->CullingMask = ~(1 << 5);
  // The capture must exist before Add, since the unknown mesh is reported while the renderer is
  // being set up.
  engine::LogCapture log;
  Add("teapot", m);
  EXPECT_TRUE(log.Contains("MeshRenderer on teapot: unknown mesh \"teapot\""));
  Add("cone", m);
  list.Build(*camera);
  ASSERT_EQ(list.Instances().size(), 1u);
  EXPECT_EQ(list.MeshBatches()[0].Mesh / engine::Mesh::DetailLevels,
            engine::Mesh::Primitive("cone")->PrimitiveIndex());

  // The disabled and the masked box come back and join the cone, giving three; the inactive box
  // and the teapot still draw nothing.
  off.SetEnabled(true);
  camera->CullingMask = -1;
  list.Build(*camera);
  EXPECT_EQ(list.Instances().size(), 3u);
}

TEST_F(DrawListTest, TransparentMeshesComeAfterOpaqueOnesFarToNear) {
  auto glass = std::make_shared<Material>(Color{1, 1, 1, 0.5f});
  auto solid = std::make_shared<Material>();
  // The nearer box is added first, so far-to-near order can only come from sorting.
  Add("box", glass, {0, 0, 1});
  Add("box", glass, {0, 0, 8});
  Add("sphere", solid, {0, 0, 20});
  list.Build(*camera);
  ASSERT_EQ(list.MeshBatches().size(), 2u);
  EXPECT_FALSE(list.MeshBatches()[0].Transparent);
  EXPECT_TRUE(list.MeshBatches()[1].Transparent);
  // Instance 0 is the solid sphere, first although it is farthest away. Model[3] is the
  // translation column of a glm matrix, so its z is the object's depth.
  const auto& inst = list.Instances();
  EXPECT_FLOAT_EQ(inst[1].Model[3].z, 8);
  EXPECT_FLOAT_EQ(inst[2].Model[3].z, 1);
}

}  // namespace
