/*
 * Gives render tests a runtime whose renderer works without a GPU, and typed access to its device.
 */
#pragma once

#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderBackend.h"
#include "support/TestRuntime.h"

namespace rendertest {

// A test runtime with the null renderer.
struct RenderRuntime : testsupport::TestRuntime {
  explicit RenderRuntime(const testsupport::TestRuntimeOptions& options = {})
      : TestRuntime(options) {
    Add(engine::MakeNullRenderer(*this));
  }
  engine::NullRenderDevice& Device() {
    // The cast is unchecked, so a replacement backend must also be a null renderer. Fetching the
    // module anew each time follows such a swap.
    return static_cast<engine::NullRenderDevice&>(Module<engine::RenderBackend>().Device());
  }
};

}  // namespace rendertest
