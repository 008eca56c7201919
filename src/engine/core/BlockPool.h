#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace engine {

// A heap for the libraries the engine links (physics, the SQLite stores). Every block freed is
// kept by size class and handed out again, so once a library's working set has been seen or
// reserved, its calls make no memory: a sleeping body's broadphase node, a row written in
// play. Blocks are aligned to 16 bytes; requests above LargestBlock go to the system and back
// each time. Thread-safe. Waiting blocks go back to the system only with the pool, and the
// libraries' pools are made once per process and never destroyed, so they outlive whatever
// they served.
class BlockPool {
 public:
  static constexpr std::size_t Alignment = 16;
  static constexpr std::size_t LargestBlock = std::size_t{64} * 1024;

  BlockPool() = default;
  // Frees the waiting blocks; blocks still handed out must not be freed into it afterwards.
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  // Null only when the system has no memory left.
  void* Allocate(std::size_t bytes);
  // For alignments above Alignment (a power of two); Free takes the block back.
  void* Allocate(std::size_t bytes, std::size_t alignment);
  void Free(void* block);
  // As realloc: the same block while it has the room.
  void* Reallocate(void* block, std::size_t bytes);
  // The bytes a block holds: its class's size, at least what was asked for.
  static std::size_t Size(const void* block);
  // The size a request of `bytes` is served with.
  static std::size_t RoundUp(std::size_t bytes);
  // Makes sure `count` free blocks of the class serving `bytes` are waiting.
  void Reserve(std::size_t bytes, int count);

  struct Counts {
    std::int64_t FromSystem = 0;  // Blocks the pool has taken from the system.
    std::int64_t InUse = 0;       // Blocks handed out and not yet freed.
  };
  Counts Statistics() const;

 private:
  static constexpr int kClasses = 48;

  static int ClassOf(std::size_t bytes);
  static std::size_t ClassSize(int index);
  static void* FromSystem(std::size_t bytes, std::uint32_t kind);

  mutable std::mutex _mutex;
  std::array<void*, kClasses> _free{};
  std::array<int, kClasses> _waiting{};
  Counts _counts;
};

}  // namespace engine
