#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

namespace engine::detail {

BlockPool& BulletBlocks() {
  // Never destroyed: Bullet objects of static lifetime free into it after main returns.
  static BlockPool* pool = new BlockPool;
  return *pool;
}

namespace {

void* Allocate(size_t bytes, int alignment) {
  return BulletBlocks().Allocate(bytes, static_cast<std::size_t>(alignment));
}

void Free(void* block) {
  BulletBlocks().Free(block);
}

// Before main: a block Bullet took from its own default allocator could not be freed here.
const bool kInstalled = [] {
  btAlignedAllocSetCustomAligned(&Allocate, &Free);
  return true;
}();

}  // namespace

}  // namespace engine::detail
