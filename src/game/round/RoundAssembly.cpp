/*
 * Fixes the order of the round's systems and adds the wanted ones to a group. AddTo is one chain
 * of Builder::Add calls; each call records its type, builds the system if it is kept, then adds
 * the probes placed after that type. The chain is therefore both the order of the group and the
 * list against which kept types and probe places are checked once it ends. AddRemovals is separate
 * and clears the one-frame components in another group.
 */
#include "game/round/RoundAssembly.h"

#include <algorithm>
#include <string>

#include "ads/AdActionsDispatcher.h"
#include "ads/AddCoinsProcessing.h"
#include "ads/AddKeysProcessing.h"
#include "ads/BonusRewardCoinsProcessing.h"
#include "ads/GetBoxRewardProcessing.h"
#include "ads/SkipLevelSystem.h"
#include "ads/X2ProgressProcessing.h"
#include "bridge/time/TimedDestructorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/aiming/AimingSystem.h"
#include "game/aiming/TrajectoryLineSystem.h"
#include "game/collisions/BallCollisionTracker.h"
#include "game/collisions/FixedTrackIssuer.h"
#include "game/collisions/RoundCompletionTracker.h"
#include "game/collisions/RoundFailedTracker.h"
#include "game/effects/Effects.h"
#include "game/interactions/Interactions.h"
#include "game/keyholders/KeyHolderHitProcessing.h"
#include "game/keyholders/KeyHolderSpawner.h"
#include "game/keyholders/RadialHolderMovementSystem.h"
#include "game/round/GetBallsProcessing.h"
#include "game/round/RoundFailedEventTracker.h"
#include "game/round/StateProcessing.h"
#include "game/scenery/CloudsSystem.h"
#include "game/scenery/GenericColorsSystem.h"
#include "game/shooting/SessionBulletsSystem.h"
#include "game/shooting/ShootingSystem.h"
#include "game/shooting/SlinghShotViewSystem.h"
#include "game/world/GameInit.h"
#include "game/world/GameStateComponents.h"
#include "game/world/HitComponents.h"
#include "game/world/PhysicsRunner.h"
#include "game/world/SignalComponents.h"
#include "game/world/StateCleanupSystem.h"
#include "ui/debug/DebugMenuSystem.h"
#include "ui/hud/ProgressBarDrawer.h"
#include "ui/rateus/RateUSProcessing.h"

namespace game {
namespace {
// What one watched ad grants: balls after the balls ran out, keys on the chests screen.
constexpr int kBallsForAd = 3;
// Both key systems, the plain one and the daily-reward one, are built with this amount.
constexpr int kKeysForAd = 3;
}  // namespace

// Walks the order: builds each kept system when its turn comes, then the probes placed after it.
class RoundAssembly::Builder {
 public:
  // Both references must outlive the Builder, as its destructor still reads the round.
  Builder(RoundAssembly& round, ecs::Systems& group) : _round(round), _group(group) {}
  // Reports, once the order is walked, kept types and probe places it does not have.
  ~Builder() { ReportStrays(); }

  // T is given apart from the factory because it is the key looked up in _kept and _probes. For
  // example, Only<AimingSystem>() with a probe after PhysicsRunner builds no PhysicsRunner, but
  // its turn still adds the probe, and AimingSystem follows when its own turn comes.
  template <class T, class Make>
  Builder& Add(Make&& make) {
    const std::type_index type = typeid(T);
    // Recorded even when T is not kept; otherwise a probe placed after a left-out system would be
    // reported as stray.
    _order.push_back(type);
    if (_round._all || std::ranges::find(_round._kept, type) != _round._kept.end())
      _group.Add(make());
    // Probes sharing a place go in by the order of their After calls. Moving one out leaves a null
    // pointer, so a second AddTo on the same assembly skips it, while its entry stays for
    // ReportStrays to check.
    for (auto& [place, probe] : _round._probes)
      if (place == type && probe) _group.Add(std::move(probe));
    return *this;
  }

 private:
  // A stray is only logged: the rest of the group is already built by then, and a probe without a
  // place stays in _probes and never runs.
  void ReportStrays() const {
    auto absent = [&](std::type_index type) {
      return std::ranges::find(_order, type) == _order.end();
    };
    // Types added through Keep are checked even when _all is set and _kept has no say in what is
    // built.
    for (std::type_index type : _round._kept)
      if (absent(type))
        engine::Log::Error("RoundAssembly: " + std::string(type.name()) + " is not a round system");
    for (const auto& [place, probe] : _round._probes)
      if (absent(place))
        engine::Log::Error("RoundAssembly: no place after " + std::string(place.name()) +
                           " in the round for a probe");
  }

  RoundAssembly& _round;
  ecs::Systems& _group;
  // The types passed to Add so far. It is complete only when the chain has ended, which is why the
  // check waits for the destructor.
  std::vector<std::type_index> _order;
};

// Factories run inside Add, so `p` is read during this call, and parts used only by left-out
// systems may stay null. Some factories dereference Physics or Particles, so these must be set
// when such a system is kept: FallOffDestructor reads p.Physics->YBorder, for instance. A new
// system needs its place in this chain, or keeping it is logged as an error.
void RoundAssembly::AddTo(ecs::Systems& group, const RoundParts& p) {
  using std::make_unique;
  // The Builder is a temporary that lives until the end of this one statement, so its report comes
  // after the last Add. Splitting the chain over several Builders would make each report the types
  // that only the others hold.
  Builder(*this, group)
      .Add<GameInit>([] { return make_unique<GameInit>(); })
      .Add<GenericColorsSystem>([&] { return make_unique<GenericColorsSystem>(p.Colors); })
      .Add<ads::AdActionsDispatcher>(
          [&] { return make_unique<ads::AdActionsDispatcher>(p.AdActions); })
      .Add<ads::SkipLevelSystem>([] { return make_unique<ads::SkipLevelSystem>(); })
      .Add<GetBallsProcessing>([] { return make_unique<GetBallsProcessing>(kBallsForAd); })
      .Add<ads::X2ProgressProcessing>(
          [&] { return make_unique<ads::X2ProgressProcessing>(p.Rewards); })
      .Add<ads::GetBoxRewardProcessing>(
          [&] { return make_unique<ads::GetBoxRewardProcessing>(p.BoxRewards); })
      .Add<ads::AddKeysProcessing>(
          [&] { return make_unique<ads::AddKeysProcessing>(p.Chests, kKeysForAd); })
      .Add<ads::AddKeysDailyRewardProcessing>(
          [&] { return make_unique<ads::AddKeysDailyRewardProcessing>(p.Chests, kKeysForAd); })
      .Add<ads::AddCoinsProcessing>([] { return make_unique<ads::AddCoinsProcessing>(); })
      .Add<ads::AddCoinsDailyRewardProcessing>(
          [] { return make_unique<ads::AddCoinsDailyRewardProcessing>(); })
      .Add<ads::BonusRewardCoinsProcessing>(
          [] { return make_unique<ads::BonusRewardCoinsProcessing>(); })
      .Add<SlinghShotViewSystem>([&] { return make_unique<SlinghShotViewSystem>(p.Inventory); })
      .Add<CloudsSystem>([&] { return make_unique<CloudsSystem>(p.Clouds); })
      .Add<KeyHolderSpawner>([&] { return make_unique<KeyHolderSpawner>(p.KeyHolders, p.Chests); })
      .Add<RadialHolderMovementSystem>([] { return make_unique<RadialHolderMovementSystem>(); })
      .Add<FixedTrackIssuer>(
          [] { return make_unique<FixedTrackIssuer>(engine::Time::FixedDelta()); })
      .Add<BallCollisionTracker>([&] { return make_unique<BallCollisionTracker>(*p.Physics); })
      .Add<RoundCompletionTracker>([] { return make_unique<RoundCompletionTracker>(); })
      .Add<RoundFailedTracker>([] { return make_unique<RoundFailedTracker>(); })
      .Add<AreaOfEffectSystem>([&] { return make_unique<AreaOfEffectSystem>(p.Fire); })
      .Add<FallOffDestructor>([&] { return make_unique<FallOffDestructor>(p.Physics->YBorder); })
      .Add<DisplacementDestructor>([&] { return make_unique<DisplacementDestructor>(*p.Physics); })
      .Add<DummyHItDestructor>([&] { return make_unique<DummyHItDestructor>(*p.Physics); })
      .Add<HitZoneActivator>([] { return make_unique<HitZoneActivator>(); })
      .Add<KeyHolderHitProcessing>(
          [&] { return make_unique<KeyHolderHitProcessing>(p.Chests, p.Particles->PoofParticle); })
      .Add<ParticlePoolsRunner>(
          [&] { return make_unique<ParticlePoolsRunner>(p.Particles->Pools); })
      .Add<DummyDestroyEffector>(
          [&] { return make_unique<DummyDestroyEffector>(p.Particles->PoofParticle); })
      .Add<CameraDragDisplacementEffector>(
          [&] { return make_unique<CameraDragDisplacementEffector>(p.Camera); })
      .Add<TargetRagdollEffector>(
          [&] { return make_unique<TargetRagdollEffector>(p.DummyHitSounds); })
      .Add<RoundCompletedParticlesEffector>([&] {
        // Particles is dereferenced only when this factory runs, so a fixture without the systems
        // that read it can leave it null.
        return make_unique<RoundCompletedParticlesEffector>(p.Particles->ConfettiParticles);
      })
      .Add<BlockDisposalEffector>([] { return make_unique<BlockDisposalEffector>(0.25f, 0.025f); })
      .Add<ElectroEffector>([] { return make_unique<ElectroEffector>(); })
      .Add<BurnEffector>([] { return make_unique<BurnEffector>(); })
      .Add<IceEffector>([] { return make_unique<IceEffector>(); })
      .Add<PhysicsRunner>([] { return make_unique<PhysicsRunner>(); })
      .Add<AimingSystem>([&] { return make_unique<AimingSystem>(p.Aiming); })
      .Add<TrajectoryLineSystem>(
          [&] { return make_unique<TrajectoryLineSystem>(p.Aiming, p.Shooting); })
      .Add<ShootingSystem>([&] { return make_unique<ShootingSystem>(p.Inventory, p.Shooting); })
      .Add<SessionBulletsSystem>([] { return make_unique<SessionBulletsSystem>(); })
      .Add<gameui::ProgressBarDrawer>([] { return make_unique<gameui::ProgressBarDrawer>(); })
      .Add<gameui::RateUSProcessing>(
          [&] { return make_unique<gameui::RateUSProcessing>(p.RateUS); })
      .Add<gameui::DebugMenuSystem>([] { return make_unique<gameui::DebugMenuSystem>(); })
      .Add<RoundFailedEventTracker>([] { return make_unique<RoundFailedEventTracker>(); })
      .Add<StateCleanupSystem>([] { return make_unique<StateCleanupSystem>(); })
      .Add<NextLevelStateProcessing>(
          [&] { return make_unique<NextLevelStateProcessing>(p.Rewards, p.Decider); })
      .Add<GamePlayStateProcessing>([] { return make_unique<GamePlayStateProcessing>(); })
      .Add<RoundCompletedStateProcessing>(
          [&] { return make_unique<RoundCompletedStateProcessing>(p.Rewards, p.Settings); })
      .Add<RoundFailedStateProcessing>([] { return make_unique<RoundFailedStateProcessing>(); })
      .Add<bridge::TimedDestructorSystem>(
          [] { return make_unique<bridge::TimedDestructorSystem>(); });
}

// Being static, it ignores the kept subset: a fixture that calls it gets the same eight removals
// as the full game. The components last until `endFrame` runs, so systems later in the round's
// order can still read what an earlier one added.
void RoundAssembly::AddRemovals(ecs::Systems& endFrame) {
  // Only the StateEnter mark goes here, not the state it accompanies, so entry actions tied to it
  // do not repeat while the state lasts.
  endFrame.DelHere<StateEnter>()
      .DelHere<FixedTrack>()
      .DelHere<BulletHit>()
      .DelHere<FireHit>()
      .DelHere<IceHit>()
      .DelHere<ElectroHit>()
      .DelHere<AreaOfEffect>()
      .DelHere<SetNewLevelSignal>();
}

}  // namespace game
