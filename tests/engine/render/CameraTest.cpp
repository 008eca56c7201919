/*
 * Checks the camera's projection maths, its inverse, the choice of main camera and the layer mask.
 * The fixture puts a camera at (0, 1, -10) looking along +Z. The expected points match a window
 * 540 wide and 960 high, with y growing upwards and its centre at (270, 480).
 */
#include <gtest/gtest.h>

#include "RenderRuntime.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace {

using engine::Camera;
using engine::Vec3;

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    auto* o = engine::Object::Create("camera");
    o->GetTransform().SetPosition({0, 1, -10});
    camera = &o->AddComponent<Camera>();
  }
  // Members are built before the constructor body runs, so the runtime exists when Object::Create
  // is called. The camera pointer does not own its component.
  rendertest::RenderRuntime runtime;
  Camera* camera;
};

TEST_F(CameraTest, WorldPointsLandOnScreenInTheLeftHandedConvention) {
  // Ahead is the centre, +X is right, +Y is up; z is the distance along the view.
  ExpectNear(camera->WorldToScreenPoint({0, 1, 0}), {270, 480, 10});
  Vec3 right = camera->WorldToScreenPoint({1, 1, 0});
  Vec3 up = camera->WorldToScreenPoint({0, 2, 0});
  EXPECT_GT(right.x, 270);
  EXPECT_NEAR(right.y, 480, 1e-3f);
  EXPECT_GT(up.y, 480);
  // A 60 degree vertical view: the top edge at distance 10 is tan(30) * 10 above.
  ExpectNear(camera->WorldToScreenPoint({0, 1 + std::tan(engine::math::Pi / 6) * 10, 0}),
             {270, 960, 10}, 0.05f);
  // Points in front map inside GL's clip depth range.
  engine::Vec4 clip = camera->ViewProjection() * engine::Vec4(0, 1, 0, 1);
  EXPECT_GT(clip.z / clip.w, -1);
  EXPECT_LT(clip.z / clip.w, 1);
}

TEST_F(CameraTest, ScreenPointsAndRaysInvertTheProjection) {
  camera->GetTransform().SetEulerAngles({20, 30, 0});
  for (Vec3 p : {Vec3(0, 0, 0), Vec3(2, -1, 3), Vec3(-3, 4, 1)}) {
    // The z of a screen point is its distance along the view, which ScreenToWorldPoint needs to
    // find the same point again.
    Vec3 screen = camera->WorldToScreenPoint(p);
    ExpectNear(camera->ScreenToWorldPoint(screen), p, 2e-3f);
    engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    Vec3 toPoint = glm::normalize(p - ray.Origin);
    EXPECT_GT(glm::dot(toPoint, ray.Direction), 0.99999f);
  }
  engine::Ray centre = camera->ScreenPointToRay({270, 480});
  ExpectNear(centre.Direction, camera->GetTransform().Forward(), 1e-4f);
}

TEST_F(CameraTest, OrthographicAndRenderTextureViewsUseTheirOwnSize) {
  camera->Orthographic = true;
  camera->OrthographicSize = 5;
  // A half-height of 5 around y = 1 puts y = 6 on the top edge, 960; the depth is 3 + 10 = 13.
  ExpectNear(camera->WorldToScreenPoint({0, 6, 3}), {270, 960, 13});
  camera->TargetTexture = std::make_shared<engine::RenderTexture>(200, 100);
  EXPECT_FLOAT_EQ(camera->Aspect(), 2);
  // With aspect 2 the half-width is 5 * 2 = 10, so x = 10 lands on the right edge, 200.
  ExpectNear(camera->WorldToScreenPoint({10, 1, 0}), {200, 50, 10});
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraElseTheLowestWindowCamera) {
  auto& second = engine::Object::Create("second")->AddComponent<Camera>();
  second.Depth = -1;
  auto& preview = engine::Object::Create("preview")->AddComponent<Camera>();
  preview.Depth = -5;
  preview.TargetTexture = std::make_shared<engine::RenderTexture>();
  // The preview has the lowest depth, -5, but draws into a texture and is passed over.
  EXPECT_EQ(Camera::Main(), &second);
  camera->GetObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &second);
  second.GetObject().SetActive(false);
  // The preview is still active, yet it does not count even as a last resort.
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
  camera->CullingMask = (1 << 0) | (1 << 8);
  EXPECT_TRUE(camera->SeesLayer(0));
  EXPECT_TRUE(camera->SeesLayer(8));
  EXPECT_FALSE(camera->SeesLayer(5));
}

}  // namespace
