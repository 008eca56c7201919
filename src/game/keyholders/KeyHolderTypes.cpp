/*
 * Registers the RadialKeyHolder component with the type registry under its own name.
 */
#include "game/keyholders/KeyHolderTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/keyholders/RadialKeyHolder.h"

namespace game {

void RegisterKeyHolderTypes(engine::TypeRegistry& r) {
  r.Component<RadialKeyHolder>("RadialKeyHolder");
}

}  // namespace game
