/*
 * Registers the shooting asset and components by name, and binds an animation event to the
 * slingshot view.
 */
#include "game/shooting/ShootingTypes.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/shooting/BulletView.h"
#include "game/shooting/ShootingConfig.h"
#include "game/shooting/SlinghshotModelLine.h"
#include "game/shooting/SlinghshotView.h"

namespace game {

void RegisterShootingTypes(engine::TypeRegistry& r) {
  r.Asset<ShootingConfig>("ShootingConfig");
  r.Component<SlinghshotView>("SlinghshotView");
  r.Component<SlinghshotModelLine>("SlinghshotModelLine");
  r.Component<BulletView>("BulletView");
  // Lets an animation clip start the launch sound and effect at a chosen moment, by firing an
  // event with this name.
  engine::AnimationEvents::Register<SlinghshotView>(
      "PlayShootEffects",
      [](SlinghshotView& view, const engine::AnimationEvent&) { view.PlayShootEffects(); });
}

}  // namespace game
