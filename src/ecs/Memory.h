#pragma once

#include <cstddef>

namespace ecs::detail {

// Blocks of at least this many bytes are mapped pages of their own.
constexpr size_t kMappedBlockBytes = size_t{256} << 10;

// Grows `block` (of `oldBytes`, null when 0) to `newBytes`, keeping its bytes. Small blocks
// live on the heap; large ones are mapped pages that grow by remapping (no copy, and the old
// pages are not kept beside the new ones). No huge pages are asked for: where the kernel
// compacts memory for them on demand, a fault could stall for milliseconds on a busy machine.
// Throws std::bad_alloc when memory runs out.
void* GrowBlock(void* block, size_t oldBytes, size_t newBytes);
// GrowBlock whose new bytes read zero. Mapped pages come zeroed from the kernel, so only heap
// blocks are cleared: pages past what is used are not touched.
void* GrowBlockZeroed(void* block, size_t oldBytes, size_t newBytes);
// A new block; its old contents are the caller's to copy (for storage a loop still reads).
void* NewBlock(size_t bytes);
void FreeBlock(void* block, size_t bytes);

}  // namespace ecs::detail
