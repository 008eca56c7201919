/*
 * Registers the components and assets of the level code with the type registry.
 */
#include "game/levels/LevelsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/levels/AnimatedLevelLoadingView.h"
#include "game/levels/BonusLevelTemplate.h"
#include "game/levels/ConfigLevels.h"
#include "game/levels/LevelSpawnerProvider.h"

namespace game {

void RegisterLevelsTypes(engine::TypeRegistry& r) {
  // Each string is spelled out apart from its class, so renaming a class leaves the registered
  // name as it was.
  r.Component<LevelSpawnerProvider>("LevelSpawnerProvider");
  r.Component<AnimatedLevelLoadingView>("AnimatedLevelLoadingView");
  r.Component<BonusLevelTemplate>("BonusLevelTemplate");
  r.Asset<ConfigLevels>("ConfigLevels");
  r.Asset<LevelList>("LevelList");
  r.Asset<LevelsCollection>("LevelsCollection");
}

}  // namespace game
