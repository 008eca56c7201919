/*
 * Builds the gameplay group for a world and supplies the objects its systems share. It creates
 * fresh session and round records, collects the authored configs and the containers' services into
 * one parts bundle, and lets RoundAssembly fill the group from it. The shared objects then go to
 * the main systems, and the clean-up of one-frame components goes to the end-frame systems. When a
 * container is absent, only the two records are injected and an empty group is returned.
 */
#include "game/round/ZTRGameSystems.h"

#include "ads/AdActionStorage.h"
#include "ads/InterstitialShowDecider.h"
#include "core/container/ProjectContainer.h"
#include "core/container/SceneContainer.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/inventory/PlayerRewardGroup.h"
#include "economy/rewards/BoxRewardGenerator.h"
#include "economy/rewards/ChestsProgression.h"
#include "economy/roundend/RoundEndSequenceRunner.h"
#include "economy/roundend/RoundEndSequencesGroup.h"
#include "engine/core/Log.h"
#include "game/round/RoundAssembly.h"
#include "game/scenery/GenericColorsGroup.h"
#include "game/world/RoundData.h"
#include "game/world/SessionData.h"
#include "services/analytics/IAnalyticsProvider.h"
#include "ui/settings/PlayerSettings.h"

namespace game {

std::unique_ptr<ecs::Systems> ZTRGameSystems::GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                                         ecs::Systems& mainSystems) {
  auto group = std::make_unique<ecs::Systems>(world, "ZTRGame");
  // Made before the container check because both ways out inject them.
  auto session = std::make_shared<SessionData>();
  auto roundData = std::make_shared<RoundData>();
  // The game scene opened on its own has no project container; its guard is already sending
  // the player to the start-up scene, so the round stays empty until then. The world's own
  // records are still there for the other groups.
  if (!core::ProjectContainer::Instance() || !core::SceneContainer::Instance()) {
    // The caller still gets a valid group, just one without systems, and endFrame is left
    // untouched.
    mainSystems.Inject(session).Inject<RoundData>(roundData);
    engine::Log::Warning("ZTRGameSystems: no project or scene container; the round is not built");
    return group;
  }
  // Placed after the early return, so the particles are prepared only when a round is really
  // built.
  _particles->Init();

  core::IContainer& project = *core::ProjectContainer::Instance();
  core::IContainer& scene = *core::SceneContainer::Instance();
  // The values are matched by position, so this order has to follow the order RoundParts expects.
  RoundParts parts{_physicsConfig,
                   _particles,
                   _cameraConfig,
                   _shootingConfig,
                   _aimingConfig,
                   _cloudsConfig,
                   _keyHolders,
                   _dummyHitSounds,
                   _fireConfig,
                   project.Component<economy::PlayerInventory>(),
                   project.Component<GenericColorsGroup>(),
                   project.Component<economy::ChestsProgression>(),
                   project.Component<ads::AdActionStorage>(),
                   project.Component<economy::PlayerRewardGroup>(),
                   project.Component<gameui::PlayerSettings>(),
                   project.Component<ads::InterstitialShowDecider>(),
                   project.Component<economy::BoxRewardGenerator>(),
                   _rateUSBehaviourConfig};
  auto analytics = project.Component<services::IAnalyticsProvider>();
  auto runner = scene.Component<economy::RoundEndSequenceRunner>();
  auto sequences = scene.Component<economy::RoundEndSequencesGroup>();

  // Binding the same instance in the scene container lets scene code and systems work on one round
  // record.
  scene.Bind<RoundData>(roundData);
  RoundAssembly().AddTo(*group, parts);
  // Systems look these up by type through ecs::Inject, so the type named here must equal the one
  // in their fields, such as ecs::Inject<services::IAnalyticsProvider>.
  mainSystems.Inject(session)
      .Inject(parts.Settings)
      .Inject<services::IAnalyticsProvider>(analytics)
      .Inject<RoundData>(roundData)
      .Inject<economy::RoundEndSequenceRunner>(runner)
      .Inject<economy::RoundEndSequencesGroup>(sequences);
  RoundAssembly::AddRemovals(endFrame);
  return group;
}

}  // namespace game
