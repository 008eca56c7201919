/*
 * Turns dummies tagged for destruction into ragdolls and marks them killed. The player's settings
 * gate only the sound and the vibration.
 */
#include "game/effects/TargetRagdollEffector.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Haptics.h"

namespace game {

void TargetRagdollEffector::Run(ecs::Systems& systems) {
  ecs::World& world = systems.GetWorld();
  bool anyFell = false;
  for (ecs::Entity e : _falling) {
    RagdollComponent& ragdoll = _falling.Get<RagdollComponent>(e);
    ragdoll.SetMode(true);
    if (_settings->SoundsEnabled) PlaySound(ragdoll);
    // The filter excludes DummyKilled, so this mark keeps the dummy from falling and sounding
    // again next frame.
    world.Add<DummyKilled>(e);
    anyFell = true;
  }
  if (anyFell && _settings->VibroEnbaled) engine::Haptics::Play(engine::HapticPattern::HeavyImpact);
}

void TargetRagdollEffector::PlaySound(RagdollComponent& ragdoll) const {
  engine::AudioSource* source = ragdoll.Audio.Get();
  if (!source || !_sounds) return;
  source->Clip = _sounds->GetRandom();
  source->Play();
}

}  // namespace game
