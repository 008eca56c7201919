#pragma once

namespace engine {

class TypeRegistry;

// The asset module's own types: Prefab ("prefab" files), SceneAsset ("scene" files) and
// ProjectSettings. Safe to call more than once; the database calls it before its first load.
void RegisterAssetTypes(TypeRegistry& registry);

}  // namespace engine
