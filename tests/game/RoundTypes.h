/*
 * Fills the one shared type registry with the types of the engine modules, the bridge, the game,
 * the props and the services, so a test must call it before loading assets that name them.
 */
#pragma once

#include "bridge/BridgeTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "game/GameTypes.h"
#include "props/PropsTypes.h"
#include "services/ServicesTypes.h"

namespace gametest {

// Every type the round's assets name, for fixtures that load the shipped content.
inline void RegisterRoundTypes() {
  auto& r = engine::TypeRegistry::Instance();
  engine::RegisterAssetTypes(r);
  engine::RegisterPhysicsTypes(r);
  engine::RegisterRenderTypes(r);
  engine::RegisterAudioTypes(r);
  engine::RegisterAnimTypes(r);
  bridge::RegisterBridgeTypes(r);
  game::RegisterGameTypes(r);
  props::RegisterPropsTypes(r);
  services::RegisterServicesTypes(r);
}

}  // namespace gametest
