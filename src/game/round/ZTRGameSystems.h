/*
 * Holds the authored configuration of a round and turns it into running systems on request. As an
 * asset it gets its fields through Describe; as a systems provider it hands them on in GetSystems,
 * which combines them with services from the project and scene containers. The configs are shared
 * pointers, so the systems and this asset refer to the same objects.
 */
#pragma once

#include <memory>

#include "app/ISystemsProvider.h"
#include "bridge/viewhub/ViewElement.h"
#include "engine/assets/Asset.h"
#include "game/aiming/AimingConfig.h"
#include "game/collisions/PhysicsConfig.h"
#include "game/effects/CameraDisplacementConfig.h"
#include "game/effects/ParticlesCollection.h"
#include "game/interactions/FireConfig.h"
#include "game/interactions/SoundsCollections.h"
#include "game/scenery/CloudsConfig.h"
#include "game/shooting/ShootingConfig.h"
#include "ui/rateus/RateUSConfig.h"

namespace game {

// The round's gameplay: the group "ZTRGame" that RoundAssembly builds from the authored
// configuration and the containers' services, the objects its systems share and the round's
// one-frame components.
class ZTRGameSystems final : public engine::Asset, public app::ISystemsProvider {
 public:
  // Ties each key of the authored data to a member. The keys are plain strings, so renaming a
  // member does not rename its key.
  template <class D>
  static void Describe(D& d) {
    d.Field("_physicsConfig", &ZTRGameSystems::_physicsConfig);
    d.Field("_particles", &ZTRGameSystems::_particles);
    d.Field("_cameraConfig", &ZTRGameSystems::_cameraConfig);
    d.Field("_shootingConfig", &ZTRGameSystems::_shootingConfig);
    d.Field("_aimingConfig", &ZTRGameSystems::_aimingConfig);
    d.Field("_cloudsConfig", &ZTRGameSystems::_cloudsConfig);
    d.Field("_keyHolders", &ZTRGameSystems::_keyHolders);
    d.Field("_dummyHitSounds", &ZTRGameSystems::_dummyHitSounds);
    d.Field("_rateUSBehaviourConfig", &ZTRGameSystems::_rateUSBehaviourConfig);
    d.Field("_fireConfig", &ZTRGameSystems::_fireConfig);
  }

  // The caller owns the returned group, which is never null. The other two arguments are filled as
  // a side effect: mainSystems with shared objects, endFrame with component removals.
  std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                           ecs::Systems& mainSystems) override;
  // The authored key-holder looks.
  const std::vector<engine::Ref<bridge::ViewElement>>& KeyHolders() const { return _keyHolders; }

 private:
  std::shared_ptr<PhysicsConfig> _physicsConfig;
  // GetSystems calls Init on it before assembling the round, so it must be assigned by then.
  std::shared_ptr<ParticlesCollection> _particles;
  std::shared_ptr<CameraDisplacementConfig> _cameraConfig;
  std::shared_ptr<ShootingConfig> _shootingConfig;
  std::shared_ptr<AimingConfig> _aimingConfig;
  std::shared_ptr<CloudsConfig> _cloudsConfig;
  std::vector<engine::Ref<bridge::ViewElement>> _keyHolders;
  std::shared_ptr<SoundsCollections> _dummyHitSounds;
  std::shared_ptr<gameui::RateUSBehaviourConfig> _rateUSBehaviourConfig;
  std::shared_ptr<FireConfig> _fireConfig;
};

}  // namespace game
