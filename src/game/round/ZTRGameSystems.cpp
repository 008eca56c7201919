#include "game/round/ZTRGameSystems.h"

#include "ads/AdActionStorage.h"
#include "ads/AdActionsDispatcher.h"
#include "ads/AddCoinsProcessing.h"
#include "ads/InterstitialShowDecider.h"
#include "ads/SkipLevelSystem.h"
#include "bridge/time/TimedDestructorSystem.h"
#include "core/container/ProjectContainer.h"
#include "core/container/SceneContainer.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/inventory/PlayerRewardGroup.h"
#include "economy/rewards/ChestsProgression.h"
#include "economy/roundend/RoundEndSequenceRunner.h"
#include "economy/roundend/RoundEndSequencesGroup.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/aiming/AimingConfig.h"
#include "game/aiming/AimingSystem.h"
#include "game/aiming/TrajectoryLineSystem.h"
#include "game/collisions/BallCollisionTracker.h"
#include "game/collisions/FixedTrackIssuer.h"
#include "game/collisions/PhysicsConfig.h"
#include "game/collisions/RoundCompletionTracker.h"
#include "game/collisions/RoundFailedTracker.h"
#include "game/effects/Effects.h"
#include "game/interactions/Interactions.h"
#include "game/keyholders/KeyHolderHitProcessing.h"
#include "game/keyholders/KeyHolderSpawner.h"
#include "game/keyholders/RadialHolderMovementSystem.h"
#include "game/round/StateProcessing.h"
#include "game/scenery/CloudsSystem.h"
#include "game/scenery/GenericColorsSystem.h"
#include "game/shooting/SessionBulletsSystem.h"
#include "game/shooting/ShootingConfig.h"
#include "game/shooting/ShootingSystem.h"
#include "game/shooting/SlinghShotViewSystem.h"
#include "game/world/GameInit.h"
#include "game/world/HitComponents.h"
#include "game/world/PhysicsRunner.h"
#include "game/world/SignalComponents.h"
#include "game/world/StateCleanupSystem.h"
#include "services/analytics/IAnalyticsProvider.h"
#include "ui/hud/ProgressBarDrawer.h"
#include "ui/settings/PlayerSettings.h"

namespace game {

std::unique_ptr<ecs::Systems> ZTRGameSystems::GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                                         ecs::Systems& mainSystems) {
  auto group = std::make_unique<ecs::Systems>(world, "ZTRGame");
  auto session = std::make_shared<SessionData>();
  auto roundData = std::make_shared<RoundData>();
  // The game scene opened on its own has no project container; its guard is already sending
  // the player to the start-up scene, so the round stays empty until then. The world's own
  // records are still there for the other groups.
  if (!core::ProjectContainer::Instance() || !core::SceneContainer::Instance()) {
    mainSystems.Inject(session).Inject<RoundData>(roundData);
    engine::Log::Warning("ZTRGameSystems: no project or scene container; the round is not built");
    return group;
  }
  _particles->Init();

  core::IContainer& project = *core::ProjectContainer::Instance();
  core::IContainer& scene = *core::SceneContainer::Instance();
  auto inventory = project.Component<economy::PlayerInventory>();
  auto colors = project.Component<GenericColorsGroup>();
  auto chests = project.Component<economy::ChestsProgression>();
  auto adActions = project.Component<ads::AdActionStorage>();
  auto rewards = project.Component<economy::PlayerRewardGroup>();
  auto settings = project.Component<gameui::PlayerSettings>();
  auto decider = project.Component<ads::InterstitialShowDecider>();
  auto analytics = project.Component<services::IAnalyticsProvider>();
  auto runner = scene.Component<economy::RoundEndSequenceRunner>();
  auto sequences = scene.Component<economy::RoundEndSequencesGroup>();

  scene.Bind<RoundData>(roundData);

  const PhysicsConfig& physics = *_physicsConfig;
  group->Add<GameInit>()
      .Add<GenericColorsSystem>(colors)
      .Add<ads::AdActionsDispatcher>(adActions)
      .Add<ads::SkipLevelSystem>()
      .Add<ads::AddCoinsProcessing>()
      .Add<ads::AddCoinsDailyRewardProcessing>()
      .Add<SlinghShotViewSystem>(inventory)
      .Add<CloudsSystem>(_cloudsConfig)
      .Add<KeyHolderSpawner>(_keyHolders, chests)
      .Add<RadialHolderMovementSystem>()
      .Add<FixedTrackIssuer>(engine::Time::FixedDelta())
      .Add<BallCollisionTracker>(physics)
      .Add<RoundCompletionTracker>()
      .Add<RoundFailedTracker>()
      .Add<AreaOfEffectSystem>(_fireConfig)
      .Add<FallOffDestructor>(physics.YBorder)
      .Add<DisplacementDestructor>(physics)
      .Add<DummyHItDestructor>(physics)
      .Add<HitZoneActivator>()
      .Add<KeyHolderHitProcessing>(chests, _particles->PoofParticle)
      .Add<ParticlePoolsRunner>(_particles->Pools)
      .Add<DummyDestroyEffector>(_particles->PoofParticle)
      .Add<CameraDragDisplacementEffector>(_cameraConfig)
      .Add<TargetRagdollEffector>(_dummyHitSounds)
      .Add<RoundCompletedParticlesEffector>(_particles->ConfettiParticles)
      .Add<BlockDisposalEffector>(0.25f, 0.025f)
      .Add<ElectroEffector>()
      .Add<BurnEffector>()
      .Add<IceEffector>()
      .Add<PhysicsRunner>()
      .Add<AimingSystem>(_aimingConfig)
      .Add<TrajectoryLineSystem>(_aimingConfig, _shootingConfig)
      .Add<ShootingSystem>(inventory, _shootingConfig)
      .Add<SessionBulletsSystem>()
      .Add<gameui::ProgressBarDrawer>()
      .Add<StateCleanupSystem>()
      .Add<NextLevelStateProcessing>(rewards, decider)
      .Add<GamePlayStateProcessing>()
      .Add<RoundCompletedStateProcessing>(rewards, settings)
      .Add<RoundFailedStateProcessing>()
      .Add<bridge::TimedDestructorSystem>();

  mainSystems.Inject(session)
      .Inject(settings)
      .Inject<services::IAnalyticsProvider>(analytics)
      .Inject<RoundData>(roundData)
      .Inject<economy::RoundEndSequenceRunner>(runner)
      .Inject<economy::RoundEndSequencesGroup>(sequences);

  endFrame.DelHere<StateEnter>()
      .DelHere<FixedTrack>()
      .DelHere<BulletHit>()
      .DelHere<FireHit>()
      .DelHere<IceHit>()
      .DelHere<ElectroHit>()
      .DelHere<AreaOfEffect>()
      .DelHere<SetNewLevelSignal>();
  return group;
}

}  // namespace game
