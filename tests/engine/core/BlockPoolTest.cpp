/*
 * Checks BlockPool through its public calls: size classes, alignment, reuse, reallocation and use
 * from several threads. Each test ends with InUse at 0, so a block that was not given back, or was
 * counted wrongly, shows up. The FromSystem counter tells a reused block from a newly obtained
 * one.
 */
#include "engine/core/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

using engine::BlockPool;

bool Aligned(const void* p, std::size_t alignment) {
  return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

TEST(BlockPoolTest, EverySizeGetsAnAlignedBlockOfItsClassWithLittleWaste) {
  BlockPool pool;
  std::size_t previous = 0;
  // Sizes go up by 1 below 2048 and by 7 from there, to keep the sweep short, and run 64 bytes
  // past LargestBlock to cover requests above the biggest class.
  for (std::size_t bytes = 1; bytes <= BlockPool::LargestBlock + 64;
       bytes += bytes < 2048 ? 1 : 7) {
    const std::size_t size = BlockPool::RoundUp(bytes);
    ASSERT_GE(size, bytes);
    ASSERT_GE(size, previous) << bytes;
    // Waste is at most 15 bytes for requests up to 256, and a quarter of the request beyond that:
    // 257 may become 321 at most.
    ASSERT_LE(size, bytes <= 256 ? bytes + 15 : bytes + bytes / 4) << bytes;
    previous = size;
    // Rounding is checked at every step, but a block is allocated only for sizes such as 1, 98 and
    // 195.
    if (bytes % 97 != 1) continue;
    void* block = pool.Allocate(bytes);
    ASSERT_TRUE(Aligned(block, BlockPool::Alignment));
    EXPECT_EQ(BlockPool::Size(block), size);
    std::memset(block, 0xAB, bytes);
    pool.Free(block);
  }
  EXPECT_EQ(pool.Statistics().InUse, 0);
}

TEST(BlockPoolTest, FreedAndReservedBlocksAreHandedOutAgainWithoutTheSystem) {
  BlockPool pool;
  void* first = pool.Allocate(100);
  pool.Free(first);
  const std::int64_t taken = pool.Statistics().FromSystem;
  EXPECT_EQ(pool.Allocate(112), first) << "the same class";
  pool.Free(first);
  pool.Reserve(4000, 5);
  const std::int64_t reserved = pool.Statistics().FromSystem;
  EXPECT_EQ(reserved, taken + 5);
  std::vector<void*> blocks;
  blocks.reserve(6);
  // 3900 falls in the same class as 4000, so the five reserved blocks serve these requests and the
  // sixth, below, has to come from the system.
  for (int i = 0; i < 5; ++i) blocks.push_back(pool.Allocate(3900));
  EXPECT_EQ(pool.Statistics().FromSystem, reserved);
  blocks.push_back(pool.Allocate(3900));
  EXPECT_EQ(pool.Statistics().FromSystem, reserved + 1);
  for (void* block : blocks) pool.Free(block);
  // Reserve tops up to the given count and does not add to it: with six blocks free, asking for
  // five takes nothing.
  pool.Reserve(4000, 5);
  EXPECT_EQ(pool.Statistics().FromSystem, reserved + 1) << "six wait already";
  EXPECT_EQ(pool.Statistics().InUse, 0);
}

TEST(BlockPoolTest, ReallocationKeepsTheContentsAndTheBlockWhileItHasRoom) {
  BlockPool pool;
  auto* text = static_cast<char*>(pool.Allocate(20));
  std::strcpy(text, "kept across moves");
  EXPECT_EQ(pool.Reallocate(text, 30), text);
  // Each move gives up the old pointer, so only the newest block is freed at the end.
  auto* moved = static_cast<char*>(pool.Reallocate(text, 5000));
  EXPECT_STREQ(moved, "kept across moves");
  auto* large = static_cast<char*>(pool.Reallocate(moved, BlockPool::LargestBlock * 2));
  EXPECT_STREQ(large, "kept across moves");
  EXPECT_GE(BlockPool::Size(large), BlockPool::LargestBlock * 2);
  pool.Free(large);
  EXPECT_EQ(pool.Statistics().InUse, 0);
}

TEST(BlockPoolTest, OverAlignedBlocksAreAlignedAndGoBack) {
  BlockPool pool;
  for (std::size_t alignment : {32u, 64u, 4096u}) {
    void* block = pool.Allocate(200, alignment);
    EXPECT_TRUE(Aligned(block, alignment)) << alignment;
    EXPECT_GE(BlockPool::Size(block), 200u);
    std::memset(block, 0, 200);
    // Free is not told the alignment, so the pool has to work from the pointer alone.
    pool.Free(block);
  }
  EXPECT_EQ(pool.Statistics().InUse, 0);
}

TEST(BlockPoolTest, ThreadsShareThePool) {
  BlockPool pool;
  std::vector<std::thread> threads;
  threads.reserve(4);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&pool, t] {
      // Seeding with the thread number repeats the same sizes in each run, though the threads may
      // interleave differently.
      std::mt19937 random(static_cast<unsigned>(t));
      std::vector<void*> held;
      for (int i = 0; i < 20000; ++i) {
        // With fewer than 64 blocks held, about two steps in three allocate; the others free the
        // newest block, if there is one.
        if (held.size() < 64 && random() % 3 != 0) {
          const std::size_t bytes = 1 + random() % 9000;
          auto* block = static_cast<unsigned char*>(pool.Allocate(bytes));
          // bytes is at least 1, so the last index is valid; at exactly 1 both writes hit the same
          // byte.
          block[0] = block[bytes - 1] = static_cast<unsigned char>(t);
          held.push_back(block);
        } else if (!held.empty()) {
          pool.Free(held.back());
          held.pop_back();
        }
      }
      for (void* block : held) pool.Free(block);
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(pool.Statistics().InUse, 0);
}

}  // namespace
