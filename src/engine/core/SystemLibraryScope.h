#pragma once

// Allocations that system libraries (display, GL drivers, audio, desktop bus) make while this
// scope lives are theirs to keep for the process; the leak checker of sanitizer builds is told
// to ignore them, since drivers unload before the check and their reports name no module.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

class SystemLibraryScope {
 public:
#if defined(__SANITIZE_ADDRESS__)
  SystemLibraryScope() {
    __lsan_disable();
  }
  ~SystemLibraryScope() {
    __lsan_enable();
  }
#else
  SystemLibraryScope() = default;
#endif
  SystemLibraryScope(const SystemLibraryScope&) = delete;
  SystemLibraryScope& operator=(const SystemLibraryScope&) = delete;
};

}  // namespace engine
