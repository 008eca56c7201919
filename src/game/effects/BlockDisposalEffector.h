#pragma once

#include "bridge/time/DestroyTag.h"
#include "bridge/viewhub/UView.h"
#include "ecs/Ecs.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

// A dying block shrinks from full size to a tenth over the last quarter second of its
// countdown, then disappears with its entity.
class BlockDisposalEffector final : public ecs::IRunSystem {
 public:
  BlockDisposalEffector(float upperBound, float lowerBound)
      : _upper(upperBound), _lower(lowerBound) {}
  void Run(ecs::Systems& systems) override;

 private:
  float _upper;
  float _lower;
  ecs::Filter<ecs::Inc<bridge::DestroyTag, Block, InitialPoint, bridge::UView>> _dying{this};
};

}  // namespace game
