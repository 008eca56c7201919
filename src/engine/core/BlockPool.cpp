/*
 * Serves memory from one free list per size class and turns to malloc when a list is empty or the
 * request is above LargestBlock. The header before each block tells Free and Size how to treat it.
 * A waiting block holds the link to the next one in its own first bytes, so the lists need no
 * memory. One mutex guards the lists and the counts.
 */
#include "engine/core/BlockPool.h"

#include <bit>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Sits before every block: which class it belongs to (or that it is a large block, or an
// aligned one inside another), and its size or offset.
struct Header {
  // A class index from 0 to 47, or one of the two markers below.
  std::uint32_t Kind;
  std::uint32_t Unused;
  std::size_t Bytes;
};
// The header fills exactly one alignment unit, so a block keeps the 16-byte alignment of the
// memory it was cut from.
static_assert(sizeof(Header) == BlockPool::Alignment);

constexpr std::uint32_t kLarge = 0xFFFF'FFF0;
constexpr std::uint32_t kInner = 0xFFFF'FFF1;

// Valid only for pointers this pool handed out, because the header lies directly in front of them.
Header* HeaderOf(const void* block) {
  return const_cast<Header*>(reinterpret_cast<const Header*>(block) - 1);
}

// Even the smallest class, 16 bytes, has room for the link.
void* Next(void* block) {
  void* next = nullptr;
  std::memcpy(&next, block, sizeof next);
  return next;
}

void SetNext(void* block, void* next) {
  std::memcpy(block, &next, sizeof next);
}

}  // namespace

BlockPool::~BlockPool() {
  for (void* block : _free)
    while (block) {
      // The link lies inside the block, so it is read before the block is freed.
      void* next = Next(block);
      std::free(HeaderOf(block));
      block = next;
    }
}

// 16-byte steps up to 256 bytes, then four classes per doubling up to LargestBlock.
int BlockPool::ClassOf(std::size_t bytes) {
  // 1 to 16 bytes give class 0 and 256 gives class 15; zero bytes share class 0.
  if (bytes <= 256) return bytes == 0 ? 0 : static_cast<int>((bytes + 15) / 16) - 1;
  const auto power =
      static_cast<int>(std::bit_width(bytes - 1));  // 2^(power-1) < bytes <= 2^power.
  // For 300 bytes power is 9, base 256 and step 64; quarter rounds 44 / 64 up to 1, giving class
  // 16, which holds 320 bytes. LargestBlock itself gives class 47, the last one.
  const std::size_t base = std::size_t{1} << (power - 1);
  const std::size_t step = base / 4;
  const auto quarter = static_cast<int>((bytes - base + step - 1) / step);
  return 16 + (power - 9) * 4 + quarter - 1;
}

// The largest request ClassOf puts in this class. Index 47 has k = 31, so base is 32768 and the
// size 32768 + 4 * 8192 = 65536.
std::size_t BlockPool::ClassSize(int index) {
  if (index < 16) return static_cast<std::size_t>(index + 1) * 16;
  const int k = index - 16;
  const std::size_t base = std::size_t{1} << (8 + k / 4);
  return base + static_cast<std::size_t>(k % 4 + 1) * (base / 4);
}

std::size_t BlockPool::RoundUp(std::size_t bytes) {
  if (bytes > LargestBlock) return (bytes + Alignment - 1) / Alignment * Alignment;
  return ClassSize(ClassOf(bytes));
}

std::size_t BlockPool::Size(const void* block) {
  const Header* header = HeaderOf(block);
  if (header->Kind == kLarge) return header->Bytes;
  if (header->Kind == kInner) {
    const void* outer = static_cast<const char*>(block) - header->Bytes;
    // What is left of the outer block from the aligned address to its end.
    return Size(outer) - header->Bytes;
  }
  return ClassSize(static_cast<int>(header->Kind));
}

void* BlockPool::FromSystem(std::size_t bytes, std::uint32_t kind) {
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + bytes));
  if (!header) return nullptr;
  header->Kind = kind;
  header->Bytes = bytes;
  return header + 1;
}

void* BlockPool::Allocate(std::size_t bytes) {
  const bool large = bytes > LargestBlock;
  const int index = large ? -1 : ClassOf(bytes);
  {
    std::lock_guard lock(_mutex);
    // Counted before the memory is there; if malloc fails, both counts are taken back below.
    ++_counts.InUse;
    if (void* block = large ? nullptr : _free[static_cast<std::size_t>(index)]) {
      _free[static_cast<std::size_t>(index)] = Next(block);
      --_waiting[static_cast<std::size_t>(index)];
      return block;
    }
    ++_counts.FromSystem;
  }
  // The mutex is released by now, so other threads need not wait for malloc.
  void* block = large ? FromSystem(RoundUp(bytes), kLarge)
                      : FromSystem(ClassSize(index), static_cast<std::uint32_t>(index));
  if (!block) {
    std::lock_guard lock(_mutex);
    --_counts.InUse;
    --_counts.FromSystem;
  }
  return block;
}

void* BlockPool::Allocate(std::size_t bytes, std::size_t alignment) {
  if (alignment <= Alignment) return Allocate(bytes);
  // The aligned block lies inside a larger one; its header tells how far back that starts.
  char* outer = static_cast<char*>(Allocate(bytes + alignment));
  if (!outer) return nullptr;
  const auto address = reinterpret_cast<std::uintptr_t>(outer);
  // Moves forward even when outer is already aligned, because the gap has to hold the inner
  // header. With alignment 64, address 1040 moves by 48 to 1088, and 1088 would move by the full
  // 64. The extra `alignment` bytes requested cover the largest move.
  char* inner = outer + (alignment - address % alignment);
  Header* header = HeaderOf(inner);
  header->Kind = kInner;
  header->Bytes = static_cast<std::size_t>(inner - outer);
  return inner;
}

void BlockPool::Free(void* block) {
  if (!block) return;
  Header* header = HeaderOf(block);
  // Only the outer block is counted and listed. The recursion comes before the lock, as the mutex
  // cannot be taken twice by one thread.
  if (header->Kind == kInner) {
    Free(static_cast<char*>(block) - header->Bytes);
    return;
  }
  std::lock_guard lock(_mutex);
  --_counts.InUse;
  if (header->Kind == kLarge) {
    std::free(header);
    return;
  }
  const auto index = static_cast<std::size_t>(header->Kind);
  // Last in, first out: the block freed last is the next one handed out.
  SetNext(block, _free[index]);
  _free[index] = block;
  ++_waiting[index];
}

void* BlockPool::Reallocate(void* block, std::size_t bytes) {
  if (!block) return Allocate(bytes);
  const std::size_t held = Size(block);
  if (bytes <= held) return block;
  void* moved = Allocate(bytes);
  // The old block stays untouched and still belongs to the caller when there is no memory.
  if (!moved) return nullptr;
  std::memcpy(moved, block, held < bytes ? held : bytes);
  Free(block);
  return moved;
}

void BlockPool::Reserve(std::size_t bytes, int count) {
  if (bytes > LargestBlock) return;
  const int index = ClassOf(bytes);
  const std::size_t size = ClassSize(index);
  std::lock_guard lock(_mutex);
  // Blocks already waiting count towards the target, so a repeated call adds none until some are
  // handed out. If malloc fails, the blocks added so far stay.
  while (_waiting[static_cast<std::size_t>(index)] < count) {
    void* block = FromSystem(size, static_cast<std::uint32_t>(index));
    if (!block) return;
    ++_counts.FromSystem;
    SetNext(block, _free[static_cast<std::size_t>(index)]);
    _free[static_cast<std::size_t>(index)] = block;
    ++_waiting[static_cast<std::size_t>(index)];
  }
}

BlockPool::Counts BlockPool::Statistics() const {
  std::lock_guard lock(_mutex);
  return _counts;
}

}  // namespace engine
