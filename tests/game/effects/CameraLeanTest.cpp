/*
 * Feeds hand-made pointer components to the camera lean effector and reads the camera's angles.
 * Drag holds one pointer for a number of frames, Release takes the hold away, and the frames run
 * after that bring the camera back to rest. Leaning needs both the play state and a hold that
 * began with a tap during play.
 */
#include <gtest/gtest.h>

#include "bridge/input/InputComponents.h"
#include "engine/render/Camera.h"
#include "game/effects/CameraDragDisplacementEffector.h"
#include "game/interactions/HitWorld.h"
#include "game/world/GameStateComponents.h"

namespace hitstest {
namespace {

using engine::Vec3;

// The main camera looking down at the level at 15 degrees, leaned by the shipped configuration.
class CameraLeanTest : public HitWorld {
 protected:
  CameraLeanTest() {
    engine::Object* object = engine::Object::Create("Main Camera");
    object->SetTag("MainCamera");
    object->AddComponent<engine::Camera>();
    camera = &object->GetTransform();
    // Set before Begin, so the effector starts from the tilt that a release has to lead back to.
    camera->SetEulerAngles({15, 0, 0});
    config = parts.Camera = Load<game::CameraDisplacementConfig>("config/camera_displacement.json");
    Begin(game::RoundAssembly::Only<game::CameraDragDisplacementEffector>());
    gameplay = world.NewEntity();
    world.Add<game::GamePlayState>(gameplay);
  }
  // Signed Euler angles of the camera.
  Vec3 Angles() const {
    // Angles above 180 are brought below zero, 350 to -10 for example, so leans to either side of
    // zero compare as plain numbers.
    Vec3 a = camera->EulerAngles();
    for (int i = 0; i < 3; ++i)
      if (a[i] > 180) a[i] -= 360;
    return a;
  }
  void Drag(float dx, float dy, int frames) {
    // The same pointer serves later drags, unless its entity has been removed in the meantime.
    if (pointer.IsNull() || !world.IsAlive(pointer)) pointer = world.NewEntity();
    world.Add<bridge::OnScreenTapDown>(pointer);
    for (int i = 0; i < frames; ++i) {
      auto& hold = world.Add<bridge::OnScreenHold>(pointer);
      hold.XDisplacement = dx;
      hold.YDisplacement = dy;
      Frame();
      // The tap belongs to the first frame only, the hold to each frame of the drag.
      world.Del<bridge::OnScreenTapDown>(pointer);
    }
  }
  void Release() { world.Del<bridge::OnScreenHold>(pointer); }

  engine::Transform* camera = nullptr;
  std::shared_ptr<game::CameraDisplacementConfig> config;
  ecs::Entity gameplay{};
  ecs::Entity pointer{};
};

TEST_F(CameraLeanTest, DragLeansTheCameraWithinItsWindowAndReleaseEasesItBack) {
  Drag(0.05f, -0.2f, 30);  // Far right and down: both limits are reached.
  // A positive dx turns the camera towards its smallest yaw, while a negative dy takes it to its
  // smallest pitch.
  EXPECT_NEAR(Angles().y, config->CameraMinY, 0.05f);
  EXPECT_NEAR(Angles().x, config->CameraMinX, 0.05f);
  EXPECT_NEAR(Angles().z, 0, 1e-3f);
  // No release in between: the camera swings straight from one pair of limits to the other.
  Drag(-0.05f, 0.2f, 30);
  EXPECT_NEAR(Angles().y, config->CameraMaxY, 0.05f);
  EXPECT_NEAR(Angles().x, config->CameraMaxX, 0.05f);

  Release();
  float previous = Angles().y;
  for (int i = 0; i < 10; ++i) {
    Frame();
    // The lean starts from the upper yaw limit, so easing back means a smaller angle in each
    // frame.
    EXPECT_LT(Angles().y, previous);  // Smoothly, not at once.
    previous = Angles().y;
  }
  Frame(30);
  EXPECT_NEAR(Angles().x, 15, 0.01f);
  EXPECT_NEAR(Angles().y, 0, 0.01f);
}

TEST_F(CameraLeanTest, NoLeanOutsidePlayOrWithoutATapToStart) {
  world.Del<game::GamePlayState>(gameplay);
  Drag(0.05f, 0, 20);
  EXPECT_NEAR(Angles().y, 0, 1e-3f);
  world.Add<game::GamePlayState>(world.NewEntity());
  auto& hold = world.Add<bridge::OnScreenHold>(world.NewEntity());
  hold.XDisplacement = 0.05f;  // A hold that began before play does not lean.
  Frame(20);
  EXPECT_NEAR(Angles().y, 0, 1e-3f);
}

}  // namespace
}  // namespace hitstest
