#pragma once

#include <memory>

#include "ecs/Ecs.h"
#include "engine/core/Ref.h"
#include "game/levels/LevelComponents.h"
#include "game/scenery/GenericColorsGroup.h"
#include "game/scenery/RandomIDShuffle.h"
#include "game/world/GameStateComponents.h"
#include "game/world/SessionData.h"

namespace engine {
class Camera;
}

namespace game {

// Recolours the shared materials, the clouds, the characters and the sky with a new theme
// whenever the player moves on to a new level (a retry keeps the theme). The level may name
// its theme; otherwise themes come from a shuffled order that lives as long as the world.
class GenericColorsSystem final : public ecs::IRunSystem, public ecs::IDestroySystem {
 public:
  explicit GenericColorsSystem(std::shared_ptr<GenericColorsGroup> colorsGroup);
  ~GenericColorsSystem() override;
  void Run(ecs::Systems& systems) override;
  void Destroy(ecs::Systems& systems) override;

  const RandomIDShuffle& Shuffle() const { return _shuffle; }

 private:
  bool ShouldChange();
  int ChoosePreset();
  void Apply(const ColorsCollection& preset);

  std::shared_ptr<GenericColorsGroup> _group;
  RandomIDShuffle _shuffle;
  engine::Ref<engine::Camera> _camera;
  ecs::Filter<ecs::Inc<LevelSpawnedSignal>> _levelSpawned{this};
  ecs::Filter<ecs::Inc<NextLevelState>> _nextLevel{this};
  ecs::Inject<SessionData> _session{this};
};

}  // namespace game
