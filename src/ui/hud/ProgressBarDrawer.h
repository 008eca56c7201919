#pragma once

#include "bridge/time/DestroyTag.h"
#include "ecs/Ecs.h"
#include "game/levels/LevelComponents.h"
#include "game/levels/LevelProgressionInfo.h"
#include "game/world/GameStateComponents.h"
#include "game/world/HudComponents.h"
#include "game/world/LevelObjectComponents.h"

namespace gameui {

// Keeps the round's progress bars current: reset and relabelled when a level spawns, then
// filled by the share of targets down (bonus levels: by the blocks gone, on tracking ticks).
class ProgressBarDrawer final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  void OnLevelSpawned();
  void DrawBonusProgress();
  void CountNewDeaths();

  ecs::Inject<ecs::World> _world{this};
  ecs::Inject<game::LevelProgressionInfo> _progression{this};
  ecs::Filter<ecs::Inc<game::LevelSpawnedSignal>> _spawned{this};
  ecs::Filter<ecs::Inc<game::ProgressBarView>> _views{this};
  ecs::Filter<ecs::Inc<game::FixedTrack>> _track{this};
  ecs::Filter<ecs::Inc<game::Block>> _blocks{this};
  ecs::Filter<ecs::Inc<game::BonusLevelTag>> _bonus{this};
  ecs::Filter<ecs::Inc<game::TargetDummy>> _dummies{this};
  ecs::Filter<ecs::Inc<game::TargetDummy, bridge::DestroyTag>> _dying{this};
  ecs::Filter<ecs::Inc<game::TargetDummy, bridge::DestroyTag>,
              ecs::Exc<game::DeathProgressCountedTag>>
      _newlyKilled{this};
};

}  // namespace gameui
