#pragma once

#include <memory>

#include "bridge/time/DestroyTag.h"
#include "economy/rewards/ChestsProgression.h"
#include "ecs/Ecs.h"
#include "game/effects/ParticlesPool.h"
#include "game/world/HitComponents.h"
#include "game/world/LevelObjectComponents.h"
#include "game/world/RewardPanelViews.h"

namespace game {

// A hit holder drops its key (one key counted, however many balls hit it), the key strip
// shows the new count, the holder falls, and shortly before its entity dies shrinks away in a
// puff.
class KeyHolderHitProcessing final : public ecs::IRunSystem {
 public:
  static constexpr float kLifeAfterHit = 1;
  static constexpr float kDisposeAt = 0.27f;
  static constexpr float kShrinkTo = 0.1f;
  static constexpr float kShrinkSeconds = 0.25f;

  KeyHolderHitProcessing(std::shared_ptr<economy::ChestsProgression> chestsProgression,
                         std::shared_ptr<ParticlesPool> poofPool)
      : _chests(std::move(chestsProgression)), _poof(std::move(poofPool)) {}
  void Run(ecs::Systems& systems) override;

 private:
  void DisposeDying(ecs::World& world);
  int ProcessHits(ecs::World& world);
  void ShowKeys();
  void Dispose(KeyHolder& holder);
  static void Drop(KeyHolder& holder);

  std::shared_ptr<economy::ChestsProgression> _chests;
  std::shared_ptr<ParticlesPool> _poof;
  ecs::Filter<ecs::Inc<KeyHolder, BulletHit>, ecs::Exc<bridge::DestroyTag>> _hit{this};
  ecs::Filter<ecs::Inc<KeyHolder, bridge::DestroyTag>> _dying{this};
  ecs::Filter<ecs::Inc<KeyCollectionPanelView>> _panels{this};
};

}  // namespace game
