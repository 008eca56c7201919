#include "engine/platform/SqliteMemory.h"

#include <sqlite3.h>

namespace engine::detail {

BlockPool& SqliteBlocks() {
  // Never destroyed: connections closed after main returns still free into it.
  static BlockPool* pool = new BlockPool;
  return *pool;
}

namespace {

void* Allocate(int bytes) {
  return SqliteBlocks().Allocate(static_cast<std::size_t>(bytes));
}

void Free(void* block) {
  SqliteBlocks().Free(block);
}

void* Reallocate(void* block, int bytes) {
  return SqliteBlocks().Reallocate(block, static_cast<std::size_t>(bytes));
}

int Size(void* block) {
  return static_cast<int>(BlockPool::Size(block));
}

int RoundUp(int bytes) {
  return static_cast<int>(BlockPool::RoundUp(static_cast<std::size_t>(bytes)));
}

int Init(void*) {
  return SQLITE_OK;
}

void Shutdown(void*) {}

// A process where SQLite started before this (it cannot here) keeps SQLite's own allocator.
const bool kInstalled = [] {
  static const sqlite3_mem_methods methods = {&Allocate, &Free, &Reallocate, &Size,
                                              &RoundUp,  &Init, &Shutdown,   nullptr};
  return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}();

}  // namespace

}  // namespace engine::detail
