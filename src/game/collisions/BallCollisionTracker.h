#pragma once

#include <optional>

#include "bridge/time/TimeService.h"
#include "ecs/Ecs.h"
#include "engine/physics/Physics.h"
#include "game/collisions/PhysicsConfig.h"
#include "game/world/BallComponents.h"
#include "game/world/GameStateComponents.h"

namespace game {

class BulletView;

// On every physics tick of game play, looks a short way ahead of each ball and marks what it
// is about to hit, so the hit systems react in the same frame as the contact.
class BallCollisionTracker final : public ecs::IRunSystem {
 public:
  // How far ahead of a ball its ray reaches.
  static constexpr float LookAhead = 5;

  explicit BallCollisionTracker(const PhysicsConfig& config)
      : _hitMask(config.BulletHitTargets), _AOEhitMask(config.AreaDamageHitTargets) {}
  void Run(ecs::Systems& systems) override;

 private:
  void Track(Bullet& bullet);
  void AreaHit(BulletView& view, const engine::RaycastHit& hit);
  void DirectHit(Bullet& bullet, const BulletView& view, const engine::RaycastHit& hit);

  int _hitMask;
  int _AOEhitMask;
  std::optional<engine::RaycastHit> _hit;
  ecs::Inject<ecs::World> _world{this};
  ecs::Inject<bridge::TimeService> _time{this};
  ecs::Filter<ecs::Inc<FixedTrack>> _signal{this};
  ecs::Filter<ecs::Inc<GamePlayState>> _gamePlay{this};
  ecs::Filter<ecs::Inc<Bullet>> _bullets{this};
};

}  // namespace game
