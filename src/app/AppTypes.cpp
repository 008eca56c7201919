/*
 * Fills a TypeRegistry by calling one registration function per module, from the engine folders up
 * to the app's own components. The game host and the asset validator both run this on the shared
 * instance before they load an asset, so a new module's function has to join the list to reach
 * either.
 */
#include "app/AppTypes.h"

#include "ads/AdsTypes.h"
#include "app/AppStartup.h"
#include "app/EcsStartup.h"
#include "app/InitialisationControll.h"
#include "app/sandbox/SandboxLauncher.h"
#include "bridge/BridgeTypes.h"
#include "core/CoreTypes.h"
#include "economy/EconomyTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "props/PropsTypes.h"
#include "sdk/SdkTypes.h"
#include "services/ServicesTypes.h"
#include "ui/UiGameTypes.h"

namespace app {

void RegisterAppTypes(engine::TypeRegistry& r) {
  // The string is the name the type is registered under; it is separate from the C++ identifier,
  // so renaming the class does not change it.
  r.Component<EcsStartup>("EcsStartup");
  r.Component<AppStartup>("AppStartup");
  r.Component<InitialisationControll>("InitialisationControll");
  r.Component<SandboxLauncher>("SandboxLauncher");
  r.Component<RayMarker>("RayMarker");
}

void RegisterAllTypes(engine::TypeRegistry& r) {
  engine::RegisterAssetTypes(r);
  engine::RegisterPhysicsTypes(r);
  engine::RegisterRenderTypes(r);
  engine::RegisterUiTypes(r);
  engine::RegisterAudioTypes(r);
  engine::RegisterAnimTypes(r);
  core::RegisterCoreTypes(r);
  bridge::RegisterBridgeTypes(r);
  sdk::RegisterSdkTypes(r);
  services::RegisterServicesTypes(r);
  economy::RegisterEconomyTypes(r);
  ads::RegisterAdsTypes(r);
  gameui::RegisterGameUiTypes(r);
  props::RegisterPropsTypes(r);
  game::RegisterGameTypes(r);
  RegisterAppTypes(r);
}

}  // namespace app
