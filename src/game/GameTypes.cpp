/*
 * Gathers the registration of the game's reflected types in one call. Each folder registers its
 * own types through its own function, and ZTRGameSystems is added here directly; a new folder's
 * function must be called here too.
 */
#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/aiming/AimingTypes.h"
#include "game/collisions/CollisionsTypes.h"
#include "game/interactions/HitTypes.h"
#include "game/keyholders/KeyHolderTypes.h"
#include "game/levels/LevelsTypes.h"
#include "game/round/ZTRGameSystems.h"
#include "game/scenery/SceneryTypes.h"
#include "game/shooting/ShootingTypes.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& r) {
  RegisterLevelsTypes(r);
  RegisterAimingTypes(r);
  RegisterShootingTypes(r);
  RegisterCollisionsTypes(r);
  RegisterHitTypes(r);
  RegisterSceneryTypes(r);
  RegisterKeyHolderTypes(r);
  r.Asset<ZTRGameSystems>("ZTRGameSystems");
}

}  // namespace game
