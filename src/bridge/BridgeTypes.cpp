/*
 * Enters the bridge's types in the engine's type registry, behaviours as components and shared
 * data as assets, each under its class name.
 */
#include "bridge/BridgeTypes.h"

#include "bridge/anim/AnimTween.h"
#include "bridge/anim/TapAnimTrigger.h"
#include "bridge/anim/TapFX.h"
#include "bridge/input/UPointerListener.h"
#include "bridge/input/UserInputSystems.h"
#include "bridge/time/DestroyInTime.h"
#include "bridge/viewhub/EntityRef.h"
#include "bridge/viewhub/Listeners.h"
#include "bridge/viewhub/Providers.h"
#include "bridge/viewhub/ViewElement.h"
#include "engine/reflect/TypeRegistry.h"

namespace bridge {

// A component that is not registered still appears in the inspector, but without editable fields,
// because Describe finds no type information for it. A new bridge type therefore needs a line here
// as well as its class.
void RegisterBridgeTypes(engine::TypeRegistry& r) {
  r.Component<DestroyInTime>("DestroyInTime");
  r.Component<AnimTween>("AnimTween");
  r.Component<TapAnimTrigger>("TapAnimTrigger");
  r.Component<TapFX>("TapFX");
  r.Component<ViewElement>("ViewElement");
  r.Component<EntityRef>("EntityRef");
  r.Component<CollisionListener>("CollisionListener");
  r.Component<TriggerListener>("TriggerListener");
  r.Component<RigidbodyRef>("RigidbodyRef");
  r.Component<RotationRootElement>("RotationRootElement");
  r.Component<UPointerListener>("UPointerListener");
  r.Asset<UserInputSystems>("UserInputSystems");
  r.Asset<ViewHubProvider>("ViewHubProvider");
  r.Asset<UPhysicsProvider>("UPhysicsProvider");
  r.Asset<PositioningSystemsProvider>("PositioningSystemsProvider");
  r.Asset<UViewIDCollection>("UViewIDCollection");
}

}  // namespace bridge
