/*
 * Declares the two systems that keep transforms and Position in step; tags on the entity decide
 * the direction and frequency of the position copy.
 */
#pragma once

#include "bridge/viewhub/PositionComponents.h"
#include "bridge/viewhub/UView.h"
#include "ecs/Ecs.h"

namespace bridge {

class UPositionSyncSystem final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Filter<ecs::Inc<Position, UView, SyncBackTag>> _pull{this};
  // Excluding SyncBackTag keeps an entity from being pulled and pushed in the same run.
  ecs::Filter<ecs::Inc<Position, UView>, ecs::Exc<LazyPosition, SyncBackTag>> _push{this};
  ecs::Filter<ecs::Inc<Position, UView, LazyPositionUpdate>> _lazy{this};
};

class URotationsSyncSystem final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Filter<ecs::Inc<URotationRoot, Position>> _roots{this};
};

}  // namespace bridge
