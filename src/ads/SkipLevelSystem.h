#pragma once

#include "ecs/Ecs.h"
#include "game/interactions/RagdollComponent.h"
#include "game/world/LevelObjectComponents.h"
#include "game/world/SignalComponents.h"
#include "services/analytics/IAnalyticsProvider.h"

namespace ads {

// Skips the level for a watched ad (or the development key A): every target is scheduled to
// die in 1.5 s and every hit zone lets its bodies fall, so the round completes on its own.
class SkipLevelSystem final : public ecs::IRunSystem {
 public:
  static constexpr float TargetLifeTime = 1.5f;

  void Run(ecs::Systems& systems) override;

 private:
  void SkipLevel(ecs::World& world);

  ecs::Inject<services::IAnalyticsProvider> _analytics{this};
  ecs::Filter<ecs::Inc<game::SkipLevelSignal>> _signals{this};
  ecs::Filter<ecs::Inc<game::TargetDummy, game::RagdollComponent>> _targets{this};
  ecs::Filter<ecs::Inc<game::HitZone>> _hitZones{this};
};

}  // namespace ads
