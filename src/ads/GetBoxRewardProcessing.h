#pragma once

#include <memory>

#include "economy/rewards/BoxRewardGenerator.h"
#include "ecs/Ecs.h"
#include "game/world/HudComponents.h"
#include "game/world/SignalComponents.h"
#include "services/analytics/IAnalyticsProvider.h"

namespace ads {

// The full gift box's item for a watched ad: handed over once a frame, then the reveal moves
// the round-end sequence on.
class GetBoxRewardProcessing final : public ecs::IRunSystem {
 public:
  explicit GetBoxRewardProcessing(std::shared_ptr<economy::BoxRewardGenerator> generator)
      : _generator(std::move(generator)) {}
  void Run(ecs::Systems& systems) override;

 private:
  std::shared_ptr<economy::BoxRewardGenerator> _generator;
  ecs::Inject<services::IAnalyticsProvider> _analytics{this};
  ecs::Filter<ecs::Inc<game::GetBoxRewardSignal>> _signals{this};
  ecs::Filter<ecs::Inc<game::BoxRewardUIView>> _panels{this};
};

}  // namespace ads
