#pragma once

#include "engine/core/BlockPool.h"

namespace engine::detail {

// Every Bullet allocation of the process comes from this pool, made before main runs so that
// no block of Bullet's predates it. A body falling asleep or waking moves its broadphase
// node between trees; with the pool the move reuses the nodes it frees.
BlockPool& BulletBlocks();

}  // namespace engine::detail
