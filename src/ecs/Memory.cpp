#include "ecs/Memory.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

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
// Mapped blocks come in powers of two, so a block's mapped size follows from the size asked
// for and a freed block fits the next request of its class exactly. Pages past what the
// caller writes are never touched, so the rounding costs address space, not memory.
size_t MappedSize(size_t bytes) {
  return std::bit_ceil(bytes);
}

void* Map(size_t size) {
  void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  return block;
}

// Freed mapped blocks kept for the next world of that size: a fresh page costs the kernel a
// fault and a clear, several times what copying into a page already in hand costs. Bounded,
// so a huge world torn down gives most of its memory back.
class KeptBlocks {
 public:
  // A kept block of exactly `size`, or null.
  void* Take(size_t size) {
    const std::lock_guard lock(_lock);
    for (Kept& k : _kept) {
      if (k.Block && k.Size == size) {
        _bytes -= size;
        return std::exchange(k.Block, nullptr);
      }
    }
    return nullptr;
  }
  void Give(void* block, size_t size) {
    {
      const std::lock_guard lock(_lock);
      if (_bytes + size <= kBudget) {
        for (Kept& k : _kept) {
          if (!k.Block) {
            k = {block, size};
            _bytes += size;
            return;
          }
        }
      }
    }
    munmap(block, size);
  }

 private:
  static constexpr size_t kBudget = size_t{64} << 20;
  struct Kept {
    void* Block = nullptr;
    size_t Size = 0;
  };
  std::mutex _lock;
  std::array<Kept, 16> _kept{};
  size_t _bytes = 0;
};

KeptBlocks& Kept() {
  static KeptBlocks* kept = new KeptBlocks;  // Never destroyed: worlds may outlive statics.
  return *kept;
}

void* MapBlock(size_t bytes) {
  const size_t size = MappedSize(bytes);
  if (void* kept = Kept().Take(size)) return kept;
  return Map(size);
}

void* GrowMapped(void* block, size_t oldBytes, size_t newBytes) {
  const size_t oldSize = MappedSize(oldBytes);
  const size_t newSize = MappedSize(newBytes);
  if (newSize <= oldSize) return block;
  if (void* kept = Kept().Take(newSize)) {
    std::memcpy(kept, block, oldBytes);
    Kept().Give(block, oldSize);
    return kept;
  }
  void* grown = mremap(block, oldSize, newSize, MREMAP_MAYMOVE);
  if (grown == MAP_FAILED) throw std::bad_alloc();
  return grown;
}
#endif

}  // namespace

void* NewBlock(size_t bytes) {
#if defined(__linux__)
  if (Mapped(bytes)) return MapBlock(bytes);
#endif
  void* block = std::malloc(bytes);
  if (!block) throw std::bad_alloc();
  return block;
}

void* GrowBlock(void* block, size_t oldBytes, size_t newBytes) {
  if (!block) return NewBlock(newBytes);
#if defined(__linux__)
  if (Mapped(oldBytes)) return GrowMapped(block, oldBytes, newBytes);
  if (Mapped(newBytes)) {
    void* grown = MapBlock(newBytes);
    std::memcpy(grown, block, oldBytes);
    std::free(block);
    return grown;
  }
#endif
  void* grown = std::realloc(block, newBytes);
  if (!grown) throw std::bad_alloc();
  return grown;
}

void FreeBlock(void* block, size_t bytes) {
  if (!block) return;
#if defined(__linux__)
  if (Mapped(bytes)) {
    Kept().Give(block, MappedSize(bytes));
    return;
  }
#endif
  std::free(block);
}

}  // namespace ecs::detail
