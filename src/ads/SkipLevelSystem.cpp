#include "ads/SkipLevelSystem.h"

#include "ads/AdPlacements.h"
#include "bridge/time/DestroyTag.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/interactions/HitZoneActivator.h"

namespace ads {

void SkipLevelSystem::Run(ecs::Systems& systems) {
  const bool granted = !_signals.IsEmpty();
  if (!granted && !engine::Input::GetKeyDown(engine::Key::A)) return;
  ecs::World& world = systems.GetWorld();
  SkipLevel(world);
  if (!granted) return;
  for (ecs::Entity e : _signals) world.DelEntity(e);
  _analytics->VideoAdsWatch(placements::Rewarded, placements::SkipLevel, placements::Watched);
}

namespace {

// Whether a body launched from `from` at `velocity` stays inside the camera's picture for
// the target's remaining life, ignoring what it may hit on the way.
bool StaysInView(const engine::Camera& camera, const engine::Vec3& from,
                 const engine::Vec3& velocity) {
  constexpr int kSamples = 12;
  constexpr float kMargin = 0.04f;
  const engine::Vec3 gravity = engine::Physics::Gravity();
  for (int i = 1; i <= kSamples; ++i) {
    const float t = SkipLevelSystem::TargetLifeTime * static_cast<float>(i) / kSamples;
    const engine::Vec3 v =
        camera.WorldToViewportPoint(from + velocity * t + gravity * (0.5f * t * t));
    if (v.z <= camera.NearClipPlane || v.x < kMargin || v.x > 1 - kMargin || v.y < kMargin ||
        v.y > 1 - kMargin)
      return false;
  }
  return true;
}

// The throw's sideways, upward and depth speeds, with the depth pointing away from the camera
// so the dummy tumbles into the scene rather than over the player's head; a throw that would
// still leave the top of the picture is flattened until it stays inside.
engine::Vec3 Throw(const engine::Rigidbody& body, float side, float up, float away) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return {side, up, -away};
  engine::Vec3 forward = camera->GetTransform().Forward();
  forward.y = 0;
  if (glm::length(forward) < 1e-4f) return {side, up, -away};
  forward = glm::normalize(forward);
  const engine::Vec3 right{forward.z, 0, -forward.x};
  const engine::Vec3 from = body.GetTransform().Position();
  engine::Vec3 velocity = right * side + forward * away + engine::Vec3{0, up, 0};
  for (int i = 0; i < 8 && !StaysInView(*camera, from, velocity); ++i) {
    velocity.y *= 0.75f;
    velocity -= forward * (glm::dot(velocity, forward) * 0.25f);
  }
  return velocity;
}

}  // namespace

void SkipLevelSystem::SkipLevel(ecs::World& world) {
  for (ecs::Entity e : _targets) {
    game::RagdollComponent& ragdoll = _targets.Get<game::RagdollComponent>(e);
    ragdoll.SetMode(true);
    for (const auto& body : ragdoll.Rigidbodies)
      if (engine::Rigidbody* rb = body.Get()) {
        const float side = engine::Random::Range(-1.0f, 1.0f);
        const float up = engine::Random::Range(5.0f, 15.0f);
        const float away = -engine::Random::Range(-40.0f, -10.0f);
        rb->AddForce(Throw(*rb, side, up, away), engine::ForceMode::VelocityChange);
      }
    world.Add<bridge::DestroyTag>(e).DestroyTime = TargetLifeTime;
  }
  for (ecs::Entity e : _hitZones) game::Activate(_hitZones.Get<game::HitZone>(e));
}

}  // namespace ads
