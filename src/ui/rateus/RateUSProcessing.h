#pragma once

#include <memory>

#include "ecs/Ecs.h"
#include "game/levels/LevelComponents.h"
#include "game/levels/LevelProgressionInfo.h"
#include "ui/rateus/RateUSConfig.h"

namespace gameui {

// Asks for a rating twice: when the player first reaches the configured level, and once more
// after a win on a later level at least a day after the first prompt. Stored as "rateus"
// (absent, then 0, then 1) and "timeCollected", the local time of the first prompt.
class RateUSProcessing final : public ecs::IInitSystem, public ecs::IRunSystem {
 public:
  static constexpr const char* RateUSKey = "rateus";
  static constexpr const char* TimeCollectedKey = "timeCollected";

  explicit RateUSProcessing(std::shared_ptr<RateUSBehaviourConfig> config);

  void Init(ecs::Systems& systems) override;
  void Run(ecs::Systems& systems) override;

 private:
  bool ADayHasPassed();
  void ShowPrompt();

  ecs::Inject<ecs::World> _world{this};
  ecs::Inject<game::LevelProgressionInfo> _progression{this};
  ecs::Filter<ecs::Inc<game::LevelSpawnedSignal>> _spawned{this};
  std::shared_ptr<RateUSBehaviourConfig> _config;
  bool _firstRateUSShown = false;
  bool _rateUSShown = false;
  bool _badTimeLogged = false;
  int _levelToShow = 0;
};

}  // namespace gameui
