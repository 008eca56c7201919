#pragma once

#include <filesystem>

#include "engine/core/Runtime.h"

namespace testsupport {

struct TestRuntimeOptions {
  // The asset root; empty: the shipped assets of the source tree.
  std::filesystem::path Assets{};
  engine::RuntimeOptions Runtime{};
};

// A runtime with the engine's services: the asset cache over `Assets` (asset types
// registered), the background loader, tweens and animation. A device test adds its device
// with Add; GameRuntime (GameRuntime.h) adds every device.
class TestRuntime : public engine::Runtime {
 public:
  explicit TestRuntime(const TestRuntimeOptions& options = {});
};

}  // namespace testsupport
