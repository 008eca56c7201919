/*
 * Registers the three asset types once, taking a registered Prefab as the sign that all of them
 * are already in.
 */
#include "engine/assets/AssetTypes.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterAssetTypes(TypeRegistry& registry) {
  if (registry.Find<Prefab>()) return;
  registry.Asset<Prefab>("Prefab", "prefab");
  registry.Asset<SceneAsset>("Scene", "scene");
  registry.Asset<ProjectSettings>("ProjectSettings");
}

}  // namespace engine
