#pragma once

#include "ecs/Ecs.h"
#include "game/levels/LevelProgressionInfo.h"
#include "game/world/SignalComponents.h"

namespace gameui {

// A tester's level jump: the first SetNewLevelSignal of the frame becomes the stored level,
// and the round starts over in the next-level state, which loads it.
class DebugMenuSystem final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Inject<ecs::World> _world{this};
  ecs::Inject<game::LevelProgressionInfo> _progression{this};
  ecs::Filter<ecs::Inc<game::SetNewLevelSignal>> _signals{this};
};

}  // namespace gameui
