#pragma once

#include <memory>

#include "bridge/time/DestroyTag.h"
#include "ecs/Ecs.h"
#include "game/interactions/RagdollComponent.h"
#include "game/interactions/SoundsCollections.h"
#include "game/world/LevelObjectComponents.h"
#include "ui/settings/PlayerSettings.h"

namespace game {

// A dummy scheduled to die goes limp with a hit sound, once; one heavy haptic per frame however
// many fell.
class TargetRagdollEffector final : public ecs::IRunSystem {
 public:
  explicit TargetRagdollEffector(std::shared_ptr<const SoundsCollections> sounds)
      : _sounds(std::move(sounds)) {}
  void Run(ecs::Systems& systems) override;

 private:
  void PlaySound(RagdollComponent& ragdoll) const;

  std::shared_ptr<const SoundsCollections> _sounds;
  ecs::Inject<gameui::PlayerSettings> _settings{this};
  ecs::Filter<ecs::Inc<bridge::DestroyTag, RagdollComponent>, ecs::Exc<DummyKilled>> _falling{this};
};

}  // namespace game
