#pragma once

#include "engine/core/BlockPool.h"

namespace engine::detail {

// SQLite's memory for the whole process, set before main runs (SQLite takes an allocator only
// before its first use). Statements, rows and cached pages reuse the blocks they free, so a
// store written in play makes no memory once its working set has been reserved or seen.
BlockPool& SqliteBlocks();

}  // namespace engine::detail
