#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "bridge/viewhub/ViewElement.h"
#include "ecs/Ecs.h"
#include "engine/core/Ref.h"
#include "game/aiming/AimingConfig.h"
#include "game/collisions/PhysicsConfig.h"
#include "game/effects/CameraDisplacementConfig.h"
#include "game/effects/ParticlesCollection.h"
#include "game/interactions/FireConfig.h"
#include "game/interactions/SoundsCollections.h"
#include "game/scenery/CloudsConfig.h"
#include "game/shooting/ShootingConfig.h"

namespace ads {
class AdActionStorage;
class InterstitialShowDecider;
}  // namespace ads
namespace economy {
class BoxRewardGenerator;
class ChestsProgression;
class PlayerInventory;
class PlayerRewardGroup;
}  // namespace economy
namespace gameui {
class PlayerSettings;
class RateUSBehaviourConfig;
}  // namespace gameui

namespace game {

class GenericColorsGroup;

// What the round's systems are built from: ZTRGameSystems's authored configuration and the
// services it takes from the containers. A fixture fills in what the systems it keeps use.
struct RoundParts {
  std::shared_ptr<PhysicsConfig> Physics;
  std::shared_ptr<ParticlesCollection> Particles;
  std::shared_ptr<CameraDisplacementConfig> Camera;
  std::shared_ptr<ShootingConfig> Shooting;
  std::shared_ptr<AimingConfig> Aiming;
  std::shared_ptr<CloudsConfig> Clouds;
  std::vector<engine::Ref<bridge::ViewElement>> KeyHolders;
  std::shared_ptr<SoundsCollections> DummyHitSounds;
  std::shared_ptr<FireConfig> Fire;
  std::shared_ptr<economy::PlayerInventory> Inventory;
  std::shared_ptr<GenericColorsGroup> Colors;
  std::shared_ptr<economy::ChestsProgression> Chests;
  std::shared_ptr<ads::AdActionStorage> AdActions;
  std::shared_ptr<economy::PlayerRewardGroup> Rewards;
  std::shared_ptr<gameui::PlayerSettings> Settings;
  std::shared_ptr<ads::InterstitialShowDecider> Decider;
  std::shared_ptr<economy::BoxRewardGenerator> BoxRewards;
  std::shared_ptr<gameui::RateUSBehaviourConfig> RateUS;
};

// The round group's systems in their one fixed order, and the round's end-of-frame removals.
// ZTRGameSystems builds every system; a test fixture keeps a subset, still in that order, and
// may run probes at named places in it. Systems of features not in the game yet (failure
// analytics) take their places when those features arrive.
class RoundAssembly {
 public:
  // Every system: the game's round.
  RoundAssembly() = default;

  // Only the systems of these types.
  template <class... Kept>
  static RoundAssembly Only() {
    RoundAssembly round;
    round._all = false;
    round._kept = {typeid(Kept)...};
    return round;
  }
  // Keeps the systems of these types as well.
  template <class... More>
  RoundAssembly& Keep() & {
    (_kept.emplace_back(typeid(More)), ...);
    return *this;
  }
  template <class... More>
  RoundAssembly&& Keep() && {
    return std::move(Keep<More...>());
  }
  // Runs `probe` right after T's place in the order, whether T is kept or not.
  template <class T>
  RoundAssembly& After(std::unique_ptr<ecs::ISystem> probe) & {
    _probes.emplace_back(typeid(T), std::move(probe));
    return *this;
  }
  template <class T>
  RoundAssembly&& After(std::unique_ptr<ecs::ISystem> probe) && {
    return std::move(After<T>(std::move(probe)));
  }

  // Adds the kept systems, each built from `parts` only when kept, and moves the probes in.
  // A kept type or a probe's place that is not in the order is logged as an error, by its
  // mangled name.
  void AddTo(ecs::Systems& group, const RoundParts& parts);
  // Removes the round's one-frame components where `endFrame` runs.
  static void AddRemovals(ecs::Systems& endFrame);

 private:
  class Builder;

  bool _all = true;
  std::vector<std::type_index> _kept;
  std::vector<std::pair<std::type_index, std::unique_ptr<ecs::ISystem>>> _probes;
};

}  // namespace game
