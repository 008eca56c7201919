#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/render/DeviceTexture.h"
#include "engine/render/LiveList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Window.h"

namespace engine {

class Font;

// The runtime's renderer: it owns its device (and window), draws in the Render phase, and
// keeps what it draws (the enabled renderers, cameras and lights) and the shared fonts.
// Textures of an earlier device read as stale once it goes (see Renderer::Generation).
class RenderBackend : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::Render;
  ~RenderBackend() override;
  RenderBackend(const RenderBackend&) = delete;
  RenderBackend& operator=(const RenderBackend&) = delete;

  virtual IRenderDevice& Device() = 0;
  // The window of an on-screen backend, else null.
  virtual Window* GetWindow() { return nullptr; }
  // Draws `overlay` over each frame of an on-screen backend; false (and unused) when headless.
  virtual bool SetOverlay(const std::function<void(int width, int height)>& /*overlay*/) {
    return false;
  }

  detail::LiveRenderers& Live() { return _live; }
  // The default face at `pixelSize` (already clamped), made on first use.
  Font& SharedFont(int pixelSize);
  // The soft round dot particles draw with; the draw list fills it on first use.
  detail::DeviceTexture& ParticleDot() { return _particleDot; }

 protected:
  RenderBackend();

 private:
  detail::LiveRenderers _live;
  // Glyph atlases are cheap to keep and costly to rebuild.
  std::map<int, std::unique_ptr<Font>> _fonts;
  detail::DeviceTexture _particleDot;
};

// Headless: no pixels; UI quads rotate each frame so tests can read the last frame's.
std::unique_ptr<RenderBackend> MakeNullRenderer(Runtime& runtime);
// Opens the window and draws with OpenGL 3.3. Null, with a log line, when no window or
// context can be had (the caller may fall back to the null renderer).
std::unique_ptr<RenderBackend> MakeGlRenderer(Runtime& runtime, const WindowOptions& options = {});

}  // namespace engine
