/*
 * Hands out, grows and frees raw storage, choosing between the heap and anonymous mappings by byte
 * count alone. No header records which kind a block is, so callers must pass back the exact size
 * they last asked for. Off Linux everything stays on the heap.
 */
#include "ecs/Memory.h"

#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace ecs::detail {

namespace {

bool Mapped(size_t bytes) {
#if defined(__linux__)
  return bytes >= kMappedBlockBytes;
#else
  (void)bytes;
  return false;
#endif
}

#if defined(__linux__)
void* Map(size_t bytes) {
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  return block;
}
#endif

}  // namespace

void* NewBlock(size_t bytes) {
#if defined(__linux__)
  if (Mapped(bytes)) return Map(bytes);
#endif
  void* block = std::malloc(bytes);
  if (!block) throw std::bad_alloc();
  return block;
}

void* GrowBlock(void* block, size_t oldBytes, size_t newBytes) {
  if (!block) return NewBlock(newBytes);
#if defined(__linux__)
  if (Mapped(oldBytes)) {
    void* grown = mremap(block, oldBytes, newBytes, MREMAP_MAYMOVE);
    if (grown == MAP_FAILED) throw std::bad_alloc();
    return grown;
  }
  // Crossing the threshold changes the allocator: growing 200000 bytes to 400000 passes 262144, so
  // the bytes are copied and the heap block freed. Map throws before either step, leaving the old
  // block intact.
  if (Mapped(newBytes)) {
    void* grown = Map(newBytes);
    std::memcpy(grown, block, oldBytes);
    std::free(block);
    return grown;
  }
#endif
  void* grown = std::realloc(block, newBytes);
  if (!grown) throw std::bad_alloc();
  return grown;
}

void* GrowBlockZeroed(void* block, size_t oldBytes, size_t newBytes) {
  void* grown = GrowBlock(block, oldBytes, newBytes);
  if (!Mapped(newBytes)) std::memset(static_cast<char*>(grown) + oldBytes, 0, newBytes - oldBytes);
  return grown;
}

void FreeBlock(void* block, size_t bytes) {
  if (!block) return;
#if defined(__linux__)
  if (Mapped(bytes)) {
    munmap(block, bytes);
    return;
  }
#endif
  std::free(block);
}

}  // namespace ecs::detail
