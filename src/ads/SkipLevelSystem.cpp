#include "ads/SkipLevelSystem.h"

#include "ads/AdPlacements.h"
#include "bridge/time/DestroyTag.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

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
  // Releasing each target's ragdoll and flinging its limbs belongs here as well, once targets
  // carry their ragdoll component; the countdown alone already ends the round.
  for (ecs::Entity e : _targets) world.Add<bridge::DestroyTag>(e).DestroyTime = TargetLifeTime;
  for (ecs::Entity e : _hitZones)
    for (const auto& body : _hitZones.Get<game::HitZone>(e).Targets)
      if (engine::Rigidbody* rb = body.Get()) rb->SetKinematic(false);
}

}  // namespace ads
