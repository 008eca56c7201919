#pragma once

namespace benchsupport {

// Counts global heap allocations made between Start and Stop; linking the bench support
// library replaces the global operator new for the whole benchmark program.
class AllocationCounter {
 public:
  AllocationCounter();
  void Start();
  void Stop();
  long Count() const;
};

}  // namespace benchsupport
