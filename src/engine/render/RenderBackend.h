#pragma once

#include <memory>

#include "engine/render/RenderDevice.h"
#include "engine/render/Window.h"

namespace engine {

class Runtime;

// An installed renderer: it owns its device (and window), draws in the runtime's Render
// phase, and on destruction removes its hook and puts the null device back.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual IRenderDevice& Device() = 0;
  // The window of an on-screen backend, else null.
  virtual Window* GetWindow() { return nullptr; }
};

// Headless: no pixels; UI quads rotate each frame so tests can read the last frame's.
std::unique_ptr<RenderBackend> InstallNullRenderer(Runtime& runtime);
// Opens the window and draws with OpenGL 3.3. Null, with a log line, when no window or
// context can be had (the caller may fall back to the null renderer).
std::unique_ptr<RenderBackend> InstallGlRenderer(Runtime& runtime,
                                                 const WindowOptions& options = {});

}  // namespace engine
