#include "support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

// glibc's own entry points, so the counting malloc below can hand over to them; the names
// are glibc's.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
// ZTR_ALLOC_TRACE=N writes the call stacks of the first N counted allocations to stderr, as
// "binary(+offset)" frames for addr2line; finding where a frame allocates is then one run.
std::atomic<long> traceLeft{0};
thread_local bool tracing = false;

void Trace() {
  if (tracing || traceLeft.load(std::memory_order_relaxed) <= 0 || traceLeft.fetch_sub(1) <= 0)
    return;
  tracing = true;  // backtrace may allocate the first time it unwinds.
  void* frames[24];
  int depth = backtrace(frames, 24);
  static const char marker[] = "--- counted allocation\n";
  (void)!write(2, marker, sizeof marker - 1);
  backtrace_symbols_fd(frames + 2, depth - 2, 2);
  tracing = false;
}

void Count() {
  if (counting.load(std::memory_order_relaxed)) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
  }
}

void* Allocate(std::size_t size, std::size_t align) {
  Count();
  size = size ? size : 1;
  void* p = align > alignof(std::max_align_t)
                ? std::aligned_alloc(align, (size + align - 1) / align * align)
                : __libc_malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

namespace benchsupport {

AllocationCounter::AllocationCounter() {
  allocations = 0;
  const char* env = std::getenv("ZTR_ALLOC_TRACE");
  traceLeft = env ? std::atol(env) : 0;
}
void AllocationCounter::Start() {
  counting = true;
}
void AllocationCounter::Stop() {
  counting = false;
}
long AllocationCounter::Count() const {
  return allocations.load();
}

}  // namespace benchsupport

void* operator new(std::size_t size) {
  return Allocate(size, 0);
}
void* operator new[](std::size_t size) {
  return Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return Allocate(size, static_cast<std::size_t>(align));
}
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

// The C allocator too: Bullet's aligned allocations and the ECS's growing arrays go through it.
extern "C" void* malloc(std::size_t size) {
  Count();
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
  Count();
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* block, std::size_t size) {
  Count();
  return __libc_realloc(block, size);
}
