#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderRuntime.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShadowCasters.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::Vec3;
using engine::Vec4;

class ShadowCastersTest : public ::testing::Test {
 protected:
  ShadowCastersTest() {
    auto* o = engine::Object::Create("camera");
    o->GetTransform().SetPosition({0, 3, -5});
    camera = &o->AddComponent<engine::Camera>();
  }
  MeshRenderer& Add(const char* mesh, Vec3 at, std::shared_ptr<Material> m = nullptr) {
    auto* o = engine::Object::Create(mesh);
    o->GetTransform().SetPosition(at);
    auto& r = o->AddComponent<MeshRenderer>();
    r.SetMesh(mesh);
    r.SetSharedMaterial(m ? std::move(m) : solid);
    return r;
  }
  void Build() { casters.Build(*camera, light, 1024); }
  // Where a world point lands in the map: -1..1 on each axis inside it.
  Vec3 InMap(Vec3 p) const { return Vec3(casters.LightViewProjection() * Vec4(p, 1)); }

  rendertest::RenderRuntime runtime;
  engine::Camera* camera;
  std::shared_ptr<Material> solid = std::make_shared<Material>(Color{0.5f, 0.5f, 0.5f, 1});
  const Vec3 light = glm::normalize(Vec3(0.35f, -1.0f, 0.55f));
  engine::ShadowCasters casters;
};

TEST_F(ShadowCastersTest, OpaqueLitCastersNearTheCameraAreGroupedByMesh) {
  Add("box", {0, 0.5f, 10});
  Add("box", {2, 0.5f, 12});
  Add("sphere", {-1, 1, 11});
  Add("box", {0, 0.5f, 9}).CastShadows = false;
  Add("box", {1, 0.5f, 9}, std::make_shared<Material>(Color{1, 1, 1, 0.5f}));     // Glass.
  Add("box", {1, 0.5f, 8}, std::make_shared<Material>(Color{1, 1, 0, 1}, true));  // A glow.
  Add("box", {0, 0.5f, 10 + engine::ShadowCasters::Distance});  // A ball flown far off.
  Build();
  ASSERT_EQ(casters.Instances().size(), 3u);
  ASSERT_EQ(casters.Batches().size(), 2u);
  std::uint32_t next = 0;
  for (const auto& b : casters.Batches()) {
    EXPECT_EQ(b.First, next);
    next += b.Count;
  }
  EXPECT_EQ(casters.Batches()[0].Count + casters.Batches()[1].Count, 3u);
  // The device draws a batch's mesh by slot: the shadow's must be the one the camera draws.
  engine::DrawList seen;
  seen.Build(*camera);
  for (const auto& b : casters.Batches()) {
    const auto& drawn = seen.MeshBatches();
    EXPECT_TRUE(
        std::any_of(drawn.begin(), drawn.end(), [&](const auto& d) { return d.Mesh == b.Mesh; }))
        << "slot " << b.Mesh;
  }
  EXPECT_NEAR(casters.Min().x, -1.5f, 1e-4f);
  EXPECT_NEAR(casters.Max().z, 12.5f, 1e-4f);
}

TEST_F(ShadowCastersTest, TheMapCoversEveryCasterAndKeepsStillWhileThingsSway) {
  Add("box", {-3, 0.5f, 10});
  MeshRenderer& swaying = Add("box", {3, 2.5f, 14});
  Build();
  for (Vec3 corner : {Vec3(-3.5f, 0, 9.5f), Vec3(3.5f, 3, 14.5f), Vec3(-3.5f, 1, 10.5f)}) {
    Vec3 p = InMap(corner);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GT(p[axis], -1) << axis;
      EXPECT_LT(p[axis], 1) << axis;
    }
  }
  // Depth grows along the light: a point further down the light's way lies deeper.
  EXPECT_LT(InMap(Vec3(0, 1, 12)).z, InMap(Vec3(0, 1, 12) + light).z);
  const engine::Mat4 before = casters.LightViewProjection();
  const float texel = casters.TexelSize();
  EXPECT_NEAR(texel * 1024, std::ceil(texel * 1024 / 2) * 2, 1e-3f) << "whole 2 m steps";
  swaying.GetTransform().SetPosition({3.05f, 2.5f, 14});
  Build();
  EXPECT_EQ(casters.TexelSize(), texel) << "a small sway keeps the map's size";
  // The view may only move by whole texels, so shadow edges do not crawl.
  const float shift = (InMap(Vec3(0, 0, 12)).x - Vec3(before * Vec4(0, 0, 12, 1)).x) / 2 * 1024;
  EXPECT_NEAR(shift, std::round(shift), 1e-2f);
}

// A kept map is only right while every caster and the view are exactly as when it was drawn.
TEST_F(ShadowCastersTest, ChangedOnlyWhenACasterMovesAppearsOrGoes) {
  MeshRenderer& box = Add("box", {0, 0.5f, 10});
  Build();
  EXPECT_TRUE(casters.Changed()) << "the first map";
  Build();
  EXPECT_FALSE(casters.Changed());
  box.GetTransform().SetEulerAngles({0, 10, 0});
  Build();
  EXPECT_TRUE(casters.Changed()) << "turned in place, same box";
  Build();
  MeshRenderer& ball = Add("sphere", {1, 1, 11});
  Build();
  EXPECT_TRUE(casters.Changed()) << "a new caster";
  ball.SetEnabled(false);
  Build();
  EXPECT_TRUE(casters.Changed()) << "a caster gone";
  Build();
  EXPECT_FALSE(casters.Changed());
}

}  // namespace

// Where a shadow can fall on the ground, seen from the camera: every caster's shadow is inside
// a rectangle, bare ground between and beside them is not, and an unbounded sweep says so.
TEST_F(ShadowCastersTest, ShadeOnAPlaneHoldsEveryShadowItCanCastAndNoMore) {
  const std::vector<Vec3> boxes = {{0, 0.5f, 6}, {0, 1.5f, 6}, {3, 0.5f, 14}};
  for (const Vec3& at : boxes) Add("box", at);
  const engine::Mat4 ground = glm::scale(engine::Mat4(1), Vec3(120, 1, 120));
  const engine::Mat4 view = camera->ViewProjection();
  const auto onScreen = [&](Vec3 p) {
    const Vec4 clip = view * Vec4(p, 1);
    return engine::Vec2(clip) / clip.w;
  };
  struct Case {
    const char* Name;
    Vec3 Light;
    int Shades;
  };
  for (const Case& c : {Case{"slanted sun", light, 2}, Case{"noon", {0, -1, 0}, 2},
                        Case{"light along the ground", {1, 0, 0}, 0}}) {
    casters.Build(*camera, c.Light, 1024);
    engine::ShadowCasters::Shades shades;
    const int count = casters.ShadeOnPlane(ground, view, c.Light, 0, shades);
    ASSERT_EQ(count, c.Shades) << c.Name;
    const auto shaded = [&](Vec3 p) {
      const engine::Vec2 s = onScreen(p);
      return std::any_of(shades.begin(), shades.begin() + count, [&](const Vec4& r) {
        return s.x >= r.x && s.x <= r.z && s.y >= r.y && s.y <= r.w;
      });
    };
    const Vec3 l = glm::normalize(c.Light);
    for (const Vec3& at : boxes)
      for (int corner = 0; corner < 8 && count > 0; ++corner) {
        const Vec3 p = at + Vec3((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                 (corner & 4) ? 0.5f : -0.5f);
        EXPECT_TRUE(shaded(p + l * (-p.y / l.y))) << c.Name << " corner " << corner;
      }
    if (count == 0) continue;
    EXPECT_FALSE(shaded({-2.5f, 0, 6})) << c.Name;   // Beside the near pair.
    EXPECT_FALSE(shaded({-1.5f, 0, 10})) << c.Name;  // Between them and the far box.
  }
  // A caster behind the camera sweeps past the edge of the view.
  Add("box", {0, 0.5f, -6});
  casters.Build(*camera, light, 1024);
  engine::ShadowCasters::Shades shades;
  EXPECT_EQ(casters.ShadeOnPlane(ground, view, light, 0, shades), 0);
}
