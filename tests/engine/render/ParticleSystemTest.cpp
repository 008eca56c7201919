/*
 * Checks particle emission, playback, motion and appearance over life. Tests create a system
 * through the fixture's Make, adjust its settings, then start it with Play or add particles
 * directly with Emit. Time advances either by whole runtime frames, which follow the scaled clock,
 * or by calling Simulate with a chosen step. ParticleCount then shows what was emitted, less what
 * has died or been cleared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderRuntime.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::ParticleBurst;
using engine::ParticleSystem;

class ParticleSystemTest : public ::testing::Test {
 protected:
  // A system that stays stopped until the test plays it, with long-lived particles so
  // counts show emission alone.
  ParticleSystem& Make(float rate, std::vector<ParticleBurst> bursts = {}, bool looping = false) {
    auto* o = engine::Object::Create("fx");
    auto& ps = o->AddComponent<ParticleSystem>();
    // A new system is already playing, because PlayOnAwake is on by default; stopping and clearing
    // it keeps early particles out of the counts.
    ps.Stop(true);
    ps.RateOverTime = rate;
    ps.Bursts = std::move(bursts);
    ps.Looping = looping;
    ps.Duration = 1;
    // A minimum and maximum; 100 s outlasts every run here, so no particle dies unless a test
    // shortens this.
    ps.StartLifetime = {100, 100};
    return ps;
  }
  void RunSeconds(float seconds) {
    // Counts 60 frames to the second. Rounding matters because a float product may fall just below
    // a whole number, and truncating would lose a frame.
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) runtime.Frame();
  }
  rendertest::RenderRuntime runtime;
};

TEST_F(ParticleSystemTest, EmissionCountsFollowRateAndBurstsOverTime) {
  struct Case {
    const char* What;
    float Rate;
    std::vector<ParticleBurst> Bursts;
    bool Looping;
    float Seconds;
    int Expected;
  };
  // Duration is 1 s. A one-shot at rate 10 stops at 10 however long it runs, while a looping one
  // reaches 10 * 2.5 = 25. A looping burst of 4 fires at 0, 1 and 2 s, giving 12 in 2.5 s.
  const Case cases[] = {
      {"rate over half the cycle", 10, {}, false, 0.5f, 5},
      {"rate over a whole cycle", 10, {}, false, 1.0f, 10},
      {"no emission after a one-shot cycle", 10, {}, false, 3.0f, 10},
      {"looping keeps the rate", 10, {}, true, 2.5f, 25},
      {"burst at the start", 0, {{0, 30}}, false, 0.1f, 30},
      {"burst later in the cycle not yet due", 0, {{0.5f, 7}}, false, 0.4f, 0},
      {"burst later in the cycle", 0, {{0.5f, 7}}, false, 0.6f, 7},
      {"bursts repeat every loop", 0, {{0, 4}}, true, 2.5f, 12},
      {"rate and burst add up", 20, {{0, 5}}, false, 1.0f, 25},
  };
  for (const Case& c : cases) {
    ParticleSystem& ps = Make(c.Rate, c.Bursts, c.Looping);
    ps.Play();
    RunSeconds(c.Seconds);
    EXPECT_EQ(ps.ParticleCount(), c.Expected) << c.What;
    // Each case gets a fresh system, and the frame after Destroy lets the old one go before the
    // next starts.
    engine::Destroy(&ps.GetObject());
    runtime.Frame();
  }
}

TEST_F(ParticleSystemTest, FrameSizeDoesNotChangeTheCount) {
  ParticleSystem& ps = Make(30);
  ps.Play();
  // The steps add up to 1.063 s, so the last one crosses the end of the cycle. Only the part
  // inside the first second may emit: 30 * 1 = 30.
  for (float dt : {0.013f, 0.2f, 0.05f, 0.5f, 0.3f}) ps.Simulate(dt);
  EXPECT_EQ(ps.ParticleCount(), 30);
}

TEST_F(ParticleSystemTest, OneShotStopsPlayingWhenItsParticlesHaveDied) {
  ParticleSystem& ps = Make(0, {{0, 10}});
  // Particles die at 0.5 s, well before the cycle ends at 1 s, so the two conditions for finishing
  // can be seen apart.
  ps.StartLifetime = {0.5f, 0.5f};
  ps.Play();
  RunSeconds(0.3f);
  EXPECT_TRUE(ps.IsPlaying());
  EXPECT_EQ(ps.ParticleCount(), 10);
  RunSeconds(0.4f);  // Past the particles' life, still inside the 1 s cycle.
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_TRUE(ps.IsPlaying());
  // 1.2 s in total: the cycle is over and no particle is left, so playing ends by itself.
  RunSeconds(0.5f);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndPlayingButLetsParticlesLiveUnlessCleared) {
  ParticleSystem& ps = Make(10, {}, true);
  ps.Play();
  RunSeconds(0.5f);
  ps.Stop();
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsAlive());
  RunSeconds(1.0f);
  // Half a second at rate 10 gave 5, and the second after Stop added none.
  EXPECT_EQ(ps.ParticleCount(), 5);
  ps.Stop(true);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, PlayWhilePlayingDoesNotRestartButStopThenPlayDoes) {
  ParticleSystem& ps = Make(0, {{0, 3}});
  ps.Play();
  RunSeconds(0.5f);
  ps.Play();
  RunSeconds(0.1f);
  EXPECT_EQ(ps.ParticleCount(), 3);
  // About 0.6 s: the second Play left the cycle running, so the burst at 0 did not fire again.
  EXPECT_GT(ps.CycleTime(), 0.5f);
  ps.Stop();
  ps.Play();
  RunSeconds(0.1f);
  // Stop without clearing keeps the first 3 particles, and the restarted cycle fires its burst of
  // 3 again.
  EXPECT_EQ(ps.ParticleCount(), 6);
}

TEST_F(ParticleSystemTest, RunsOnScaledTimeSoTimeScaleZeroFreezesIt) {
  ParticleSystem& ps = Make(10);
  ps.Play();
  engine::Time::SetScale(0);
  RunSeconds(1.0f);
  // The scale is set through a static call, so it is put back to keep it from slowing later code.
  engine::Time::SetScale(1);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FLOAT_EQ(ps.CycleTime(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenEnabledAndDeactivationClears) {
  auto* o = engine::Object::Create("fx");
  auto& ps = o->AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps.IsPlaying());
  ps.Emit(4);
  o->SetActive(false);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_EQ(ps.ParticleCount(), 0);
  // Changed while the object is inactive, so that activating it again leaves the system stopped.
  ps.PlayOnAwake = false;
  o->SetActive(true);
  EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, GravitySpeedAndShapeMoveParticles) {
  ParticleSystem& ps = Make(0);
  ps.GetTransform().SetPosition({1, 2, 3});
  // With no starting speed, gravity alone moves the particle.
  ps.StartSpeed = {0, 0};
  ps.GravityModifier = 1;
  ps.Emit(1);
  RunSeconds(1.0f);
  const auto& p = ps.Particles().at(0);
  EXPECT_NEAR(p.Velocity.y, -9.81f, 0.01f);
  // Falling for 1 s covers 9.81 / 2, about 4.9 m. The tolerance allows for the error of stepping
  // at 60 frames a second, around 0.08 m.
  EXPECT_NEAR(p.Position.y, 2 - 4.9f, 0.15f);
  EXPECT_NEAR(p.Position.x, 1, 1e-5f);

  // A narrow cone fires along the object's forward.
  ParticleSystem& cone = Make(0);
  cone.GetTransform().SetEulerAngles({0, 90, 0});  // Forward becomes +X.
  cone.StartSpeed = {2, 2};
  // With no spread, all the particles leave exactly along forward, so the whole speed of 2 lies on
  // X.
  cone.ShapeAngle = 0;
  cone.Emit(5);
  for (const auto& q : cone.Particles()) {
    EXPECT_NEAR(q.Velocity.x, 2, 1e-4f);
    EXPECT_NEAR(glm::length(q.Velocity), 2, 1e-4f);
  }
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverLifeAndCapHoldsCount) {
  ParticleSystem& ps = Make(0);
  ps.StartLifetime = {2, 2};
  ps.StartSize = {0.4f, 0.4f};
  ps.StartColor = {1, 0.5f, 0, 1};
  ps.ColorOverLife = {true, {1, 1, 1, 1}, {1, 1, 1, 0}};
  ps.SizeOverLife = {true, 1, 0};
  ps.MaxParticles = 3;
  // Asks for more than MaxParticles; the surplus is dropped.
  ps.Emit(10);
  EXPECT_EQ(ps.ParticleCount(), 3);
  // 1 s of a 2 s life is the halfway point. Alpha fades from 1 to 0.5, green stays at 0.5 * 1, and
  // size is 0.4 * 0.5 = 0.2.
  ps.Simulate(1.0f);
  const auto& p = ps.Particles().at(0);
  EXPECT_NEAR(ps.CurrentColor(p).a, 0.5f, 1e-4f);
  EXPECT_NEAR(ps.CurrentColor(p).g, 0.5f, 1e-4f);
  EXPECT_NEAR(ps.CurrentSize(p), 0.2f, 1e-4f);
}

TEST_F(ParticleSystemTest, NoSystemKeepsMoreThanTheParticleLimit) {
  ParticleSystem& ps = Make(0);
  // Far above ParticleLimit, so the engine's own limit must be what holds the count.
  ps.MaxParticles = 1 << 30;
  ps.Emit(engine::ParticleLimit + 5);
  EXPECT_EQ(ps.ParticleCount(), engine::ParticleLimit);
}

TEST_F(ParticleSystemTest, SameSeedRepeatsTheSameParticles) {
  auto positions = [&] {
    // Reseeding inside the lambda starts both runs from the same random state; without it the
    // second would continue the sequence and differ.
    engine::Random::InitState(7);
    ParticleSystem& ps = Make(0);
    ps.StartSpeed = {1, 3};
    ps.EmitShape = ParticleSystem::Shape::Sphere;
    ps.Emit(5);
    ps.Simulate(0.5f);
    std::vector<engine::Vec3> out;
    for (const auto& p : ps.Particles()) out.push_back(p.Position);
    return out;
  };
  EXPECT_EQ(positions(), positions());
}

}  // namespace
