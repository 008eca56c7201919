/*
 * Plays the slingshot through pull, release and flight, and checks the ball stock, the poses, the
 * launch, the sound and haptic, the remaining-balls text and the swap of the slingshot's view. The
 * tests share the RoundWorld fixture: BeginPlay sets the stock, PressAndDrag loads a ball, and
 * Release followed by a frame launches it. Enter switches the game state, which decides whether a
 * release counts. Several checks sit between an action and the next frame on purpose, to pin down
 * when a change takes effect.
 */
#include <gtest/gtest.h>

#include "RoundWorld.h"
#include "bridge/time/DestroyTag.h"
#include "bridge/viewhub/UView.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelComponents.h"
#include "game/world/HudComponents.h"
#include "ui/core/ScreenComponents.h"
#include "ui/hud/RemainingBallsPanel.h"

namespace roundtest {
namespace {

using game::Bullet;
using game::LaunchedBullet;

constexpr float kEps = 1e-4f;

// Compares axis by axis, so a failure names the component that is off.
void ExpectNear(Vec3 actual, Vec3 expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

using ShootingTest = RoundWorld;

TEST_F(ShootingTest, TheSlingshotIsACloneOfTheSelectedOneAtTheSceneRoot) {
  Begin();
  ASSERT_EQ(Count<game::Slingshot>(), 1);
  EXPECT_FALSE(Sling().ControllLocked);
  game::SlinghshotView& view = SlingView();
  // The view must be a separate object from the one in the catalogue, so that aiming it leaves the
  // shared original alone.
  EXPECT_NE(&view.GetObject(), slingshots->Slingshots[0].View.Get());
  EXPECT_EQ(view.GetObject().Parent(), nullptr);
  EXPECT_TRUE(view.GetObject().ActiveInHierarchy());
}

// The stock is charged when a ball is loaded, not when it is launched: 2 becomes 1 on the first
// pull and 0 on the pull after the launch. Pulling with an empty stock leaves it at 0 instead of
// going negative.
TEST_F(ShootingTest, DragStartLoadsOneBallAtATimeWhileBallsRemain) {
  BeginPlay(2);
  PressAndDrag();
  EXPECT_EQ(session.RemainingBullets, 1);
  ASSERT_EQ(Count<Bullet>(), 1);
  // A second drag while the ball is still loaded (released outside game play) loads nothing.
  Enter<game::NextLevelState>();
  Release();
  Frame();
  EXPECT_NE(LoadedBall(), nullptr);
  Enter<game::GamePlayState>();
  PressAndDrag();
  EXPECT_EQ(session.RemainingBullets, 1);
  EXPECT_EQ(Count<Bullet>(), 1);
  // Launch it, then the last ball, then nothing is left to load.
  Release();
  Frame();
  PressAndDrag();
  EXPECT_EQ(session.RemainingBullets, 0);
  // The first ball is in flight and keeps its Bullet component, so it is counted along with the
  // newly loaded one.
  EXPECT_EQ(Count<Bullet>(), 2);
  Release();
  Frame();
  PressAndDrag();
  EXPECT_EQ(session.RemainingBullets, 0);
  EXPECT_EQ(LoadedBall(), nullptr);
}

TEST_F(ShootingTest, ALoadedBallSitsInThePocketAndGrowsToItsSize) {
  BeginPlay();
  PressAndDrag();
  game::BulletView* ball = LoadedBall();
  ASSERT_NE(ball, nullptr);
  ecs::Entity e = world.Filter<ecs::Inc<Bullet>>().First();
  const Bullet& bullet = world.Get<Bullet>(e);
  EXPECT_TRUE(world.Has<game::LevelEntityTag>(e));
  EXPECT_EQ(world.Get<bridge::UView>(e).SceneObject.Get(), &ball->GetObject());
  EXPECT_EQ(bullet.ForwardShoot.Get(), &SlingView().GetTransform());
  EXPECT_FALSE(bullet.TouchedHitTrigger);
  // While kinematic the body is not moved by gravity, so it stays in the pocket it is parented to.
  EXPECT_TRUE(ball->Rigidbody->IsKinematic());
  EXPECT_EQ(ball->GetTransform().Parent(), SlingView().BulletSpawnPoint.Get());
  ExpectNear(ball->GetTransform().LocalPosition(), {0, 0, 0});
  // Checked straight after the pull, when the growth has not finished.
  EXPECT_LT(ball->GetTransform().LocalScale().x, 0.3f);
  Frame(15);  // 0.3 s, past the 0.25 s growth.
  ExpectNear(ball->GetTransform().LocalScale(), Vec3(0.3f));
  // It follows the slingshot's aim.
  SlingView().GetTransform().SetRotation(engine::math::Euler(-30, 0, 0));
  // No frame runs between the turn and this check: the ball follows through its parent transform
  // alone.
  ExpectNear(ball->GetTransform().Position(), SlingView().BulletSpawnPoint->Position());
}

TEST_F(ShootingTest, ReleaseLaunchesAlongTheForwardAxisAtTheConfiguredSpeed) {
  BeginPlay();
  settings->VibroEnbaled = true;
  PressAndDrag();
  game::BulletView* ball = LoadedBall();
  ASSERT_NE(ball, nullptr);
  SlingView().GetTransform().SetRotation(engine::math::Euler(-20, 15, 0));
  const Vec3 forward = SlingView().GetTransform().Forward();
  // The frame between turning the slingshot and reading the body makes start belong to the turned
  // pose.
  Frame();
  const Vec3 start = ball->Rigidbody->Position();
  Release();
  Frame();
  ecs::Entity e = world.Filter<ecs::Inc<Bullet>>().First();
  EXPECT_TRUE(world.Has<LaunchedBullet>(e));
  EXPECT_TRUE(world.Has<game::TrackFallOff>(e));
  ASSERT_TRUE(world.Has<bridge::DestroyTag>(e));
  // Counted down once already, in the launch frame.
  EXPECT_FLOAT_EQ(world.Get<bridge::DestroyTag>(e).DestroyTime, shooting->BulletLifeTime - kDelta);
  // Once unparented, the ball is no longer dragged along by later aiming.
  EXPECT_EQ(ball->GetTransform().Parent(), nullptr);
  EXPECT_FALSE(ball->Rigidbody->IsKinematic());
  ExpectNear(ball->Rigidbody->Position(), start);
  ExpectNear(ball->Rigidbody->Velocity(), forward * shooting->BulletSpeed);
  EXPECT_EQ(haptics.Count(engine::HapticPattern::LightImpact), 1);

  // Physics carries it: after 0.2 s it is where the launch and gravity put it.
  Frame(10);
  const float t = 10 * kDelta;
  // Start plus velocity times time plus half of gravity times time squared. With gravity at -9.81
  // the last term is about -0.2 m after 0.2 s. Stepped integration strays from this formula by
  // roughly half of g * t * step, about 0.02 m, which is why the tolerance is widened to 0.05.
  const Vec3 expected =
      start + forward * shooting->BulletSpeed * t + 0.5f * engine::Physics::Gravity() * t * t;
  ExpectNear(ball->Rigidbody->Position(), expected, 0.05f);
  // Its lifetime ends it, and its object with it.
  engine::Ref<engine::Object> object = &ball->GetObject();
  // The cast drops any fraction of a frame, and the extra one makes sure the lifetime has run out.
  Frame(static_cast<int>(shooting->BulletLifeTime / kDelta) + 1);
  EXPECT_EQ(Count<Bullet>(), 0);
  EXPECT_EQ(object.Get(), nullptr);
}

TEST_F(ShootingTest, SoundAndHapticComeOnlyWithABallAndReleaseOutsideGamePlayDoesNothing) {
  BeginPlay(1);
  auto clip = Load<engine::AudioClip>("sounds/whoosh.json");
  Frame();
  auto& source = SlingView().GetObject().AddComponent<engine::AudioSource>();
  source.PlayOnAwake = false;
  source.Clip = clip;
  // The test wires in its own source so that it can ask whether the shot was heard.
  SlingView().ShootAudioSource = &source;
  SlingView().HasSound = true;
  settings->VibroEnbaled = true;
  settings->SoundsEnabled = true;

  PressAndDrag();
  Enter<game::RoundFailedState>();
  Release();
  Frame();
  EXPECT_NE(LoadedBall(), nullptr);  // Still in the pocket.
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(haptics.Played.empty());

  Enter<game::GamePlayState>();
  // The ball from the first pull is still loaded, so a plain press and release is enough to launch
  // it. The stock of 1 was already spent on it.
  Press();
  Frame();
  Release();
  Frame();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(haptics.Count(engine::HapticPattern::LightImpact), 1);
  // Silenced here so that the check after the empty pull can only be failed by a new sound.
  source.Stop();

  // No ball left: the pull and release still happen, silently.
  PressAndDrag();
  Release();
  Frame();
  EXPECT_FALSE(source.IsPlaying());
  // The total is still 1, so the empty release added no haptic.
  EXPECT_EQ(haptics.Count(engine::HapticPattern::LightImpact), 1);
}

// The text follows the stock only at certain moments. It is empty until a UI update is signalled,
// then shows 3, stays at 3 while the loaded ball has already lowered the stock to 2, and shows 2
// after the release.
TEST_F(ShootingTest, RemainingBallsShowOnReleaseAndRefreshNotOnLoad) {
  BeginPlay(3);
  engine::Object* panelObject = engine::Object::Create("Panel");
  auto& text = panelObject->AddComponent<engine::Text>();
  auto& panel = panelObject->AddComponent<gameui::RemainingBallsPanel>();
  panel.Amount = &text;
  world.Add<game::RemainingBallsView>(world.NewEntity()).View = &panel;
  Frame();
  EXPECT_EQ(text.GetText(), "");
  UICoreECS::SignalUIUpdate(world);
  Frame();
  EXPECT_EQ(text.GetText(), "3");
  PressAndDrag();
  EXPECT_EQ(text.GetText(), "3");  // Loaded, not yet shown.
  Release();
  Frame();
  EXPECT_EQ(text.GetText(), "2");
}

TEST_F(ShootingTest, ANewSelectionSwapsTheViewAndANewLevelResetsTheAim) {
  BeginPlay();
  Frame();
  ecs::Entity sling = First<game::Slingshot>();
  // The lock is false after a normal start, so setting it to true gives a value that shows whether
  // the component outlived the swap.
  Sling().ControllLocked = true;
  ASSERT_TRUE(world.Has<game::TrajectoryLine>(sling));
  engine::Ref<engine::Object> oldView = &SlingView().GetObject();
  SlingView().GetTransform().SetRotation(engine::math::Euler(-25, 10, 0));

  inventory->SetSlingshot(slingshots->Slingshots[1]);
  // Choosing another slingshot only records the choice; the view is replaced when the next frame
  // runs.
  EXPECT_EQ(Sling().View->BulletSpawnPoint->LocalPosition().y, kSpawnHeight);  // Not yet.
  Frame();
  EXPECT_EQ(oldView.Get(), nullptr);
  // The entity stays the same and only its view changes, so state kept on the entity carries over.
  EXPECT_EQ(First<game::Slingshot>(), sling);
  EXPECT_TRUE(Sling().ControllLocked);
  EXPECT_TRUE(world.Has<game::TrajectoryLine>(sling));
  // The second slingshot's spawn point sits at another height than kSpawnHeight, which proves that
  // the new view is in place.
  EXPECT_EQ(SlingView().BulletSpawnPoint->LocalPosition().y, 2.5f);

  // The new view is turned away first, so that facing forward again can only come from the level
  // signal.
  SlingView().GetTransform().SetRotation(engine::math::Euler(-25, 10, 0));
  world.Add<game::LevelSpawnedSignal>(world.NewEntity());
  Frame();
  ExpectNear(SlingView().GetTransform().Forward(), engine::math::Forward);
}

}  // namespace
}  // namespace roundtest
