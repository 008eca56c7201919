// The game's executable counts its heap allocations for the inspector's graph. Only the
// executable does: tests and benchmarks keep their own allocators.
#include <cstddef>
#include <cstdlib>
#include <new>

#include "engine/core/Allocations.h"

namespace {

// The initializer runs for its side effect: it sets the flag during static initialization, and the
// variable itself is not read here.
[[maybe_unused]] const bool counting = [] {
  engine::allocations::counted.store(true, std::memory_order_relaxed);
  return true;
}();

// Counts the call before trying the allocation, so a request that then fails is counted too.
void* Allocate(std::size_t size, std::size_t align) {
  engine::allocations::total.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be thrown below as bad_alloc; a zero-byte request must
  // succeed.
  size = size ? size : 1;
  // aligned_alloc gets a multiple of the alignment: 100 bytes at alignment 64 become 128.
  void* p = align > alignof(std::max_align_t)
                ? std::aligned_alloc(align, (size + align - 1) / align * align)
                : std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
  return Allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t align) {
  return Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return Allocate(size, static_cast<std::size_t>(align));
}
// Callers of this form expect null on failure, and an exception leaving a noexcept function would
// end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size, alignof(std::max_align_t));
  } catch (...) {
    return nullptr;
  }
}
// Memory from malloc and from aligned_alloc both goes back through free, so every delete form here
// can ignore size and alignment.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
