#pragma once

#include "engine/core/Runtime.h"

namespace engine::detail {

// A runtime hook for a service that lives in statics (tweens, animators). It is installed on
// first use and forgotten when its runtime goes away, when `onGone` runs so the service can
// drop what belonged to that runtime; tests make a fresh runtime per case and rely on this.
// Instances must outlive every runtime (make them static).
class LazyHook {
 public:
  LazyHook(Runtime::Phase phase, void (*run)(), void (*onGone)())
      : _phase(phase), _run(run), _onGone(onGone) {}
  LazyHook(const LazyHook&) = delete;
  LazyHook& operator=(const LazyHook&) = delete;

  // Installs on the current runtime unless already there; false when there is no runtime.
  bool Ensure();
  void Ensure(Runtime& runtime);
  bool InstalledOn(const Runtime& runtime) const { return _runtime == &runtime; }

 private:
  struct Token;

  Runtime::Phase _phase;
  void (*_run)();
  void (*_onGone)();
  const Runtime* _runtime = nullptr;
};

}  // namespace engine::detail
