#pragma once

#include <memory>
#include <vector>

#include "bridge/time/TimeService.h"
#include "ecs/Ecs.h"
#include "game/effects/ParticlesPool.h"
#include "game/world/GameStateComponents.h"

namespace game {

// Takes expired effects back into their pools, on physics ticks only.
class ParticlePoolsRunner final : public ecs::IInitSystem, public ecs::IRunSystem {
 public:
  // Effects a round can have playing at once without instantiating one in play.
  static constexpr int kCopiesPerPool = 8;

  explicit ParticlePoolsRunner(std::vector<std::shared_ptr<ParticlesPool>> pools)
      : _pools(std::move(pools)) {}
  void Init(ecs::Systems& systems) override;
  void Run(ecs::Systems& systems) override;

 private:
  std::vector<std::shared_ptr<ParticlesPool>> _pools;
  ecs::Inject<bridge::TimeService> _time{this};
  ecs::Filter<ecs::Inc<FixedTrack>> _ticks{this};
};

}  // namespace game
