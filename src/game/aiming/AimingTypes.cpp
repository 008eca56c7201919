/*
 * Registers the aiming settings asset by name in the type registry.
 */
#include "game/aiming/AimingTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/aiming/AimingConfig.h"

namespace game {

void RegisterAimingTypes(engine::TypeRegistry& r) {
  r.Asset<AimingConfig>("AimingConfig");
}

}  // namespace game
