/*
 * Gives each pool its clock before filling it, because new copies are stamped with that clock's
 * time, then collects expired effects.
 */
#include "game/effects/ParticlePoolsRunner.h"

namespace game {

void ParticlePoolsRunner::Init(ecs::Systems&) {
  for (const auto& pool : _pools)
    if (pool) {
      pool->TimeService = _time.Get();
      pool->Fill(kCopiesPerPool);
    }
}

void ParticlePoolsRunner::Run(ecs::Systems&) {
  if (_ticks.IsEmpty()) return;
  for (const auto& pool : _pools)
    if (pool) pool->Run();
}

}  // namespace game
