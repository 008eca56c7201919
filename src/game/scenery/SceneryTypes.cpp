/*
 * Registers the scenery data types with the engine's type registry, each under a string name and
 * by kind: plain struct, asset or component.
 */
#include "game/scenery/SceneryTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "game/scenery/CloudsConfig.h"
#include "game/scenery/GenericColorsConfig.h"
#include "game/scenery/Location.h"

namespace game {

void RegisterSceneryTypes(engine::TypeRegistry& r) {
  r.Struct<ColorsCollection>("ColorsCollection");
  r.Asset<GenericColorsConfig>("GenericColorsConfig");
  r.Asset<CloudsConfig>("CloudsConfig");
  r.Component<Location>("Location");
}

}  // namespace game
