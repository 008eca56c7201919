#include "ads/SkipLevelSystem.h"

#include "ads/AdPlacements.h"
#include "bridge/time/DestroyTag.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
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

void SkipLevelSystem::SkipLevel(ecs::World& world) {
  for (ecs::Entity e : _targets) {
    game::RagdollComponent& ragdoll = _targets.Get<game::RagdollComponent>(e);
    ragdoll.SetMode(true);
    for (const auto& body : ragdoll.Rigidbodies)
      if (engine::Rigidbody* rb = body.Get())
        rb->AddForce({engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(5.0f, 15.0f),
                      engine::Random::Range(-40.0f, -10.0f)},
                     engine::ForceMode::VelocityChange);
    world.Add<bridge::DestroyTag>(e).DestroyTime = TargetLifeTime;
  }
  for (ecs::Entity e : _hitZones) game::Activate(_hitZones.Get<game::HitZone>(e));
}

}  // namespace ads
