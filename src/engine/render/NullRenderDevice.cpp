/*
 * Does a render device's bookkeeping without drawing: it hands out texture ids, remembers sizes
 * and gathers UI quads until EndFrame publishes them.
 */
#include "engine/render/NullRenderDevice.h"

#include "engine/core/Log.h"

namespace engine {

TextureId NullRenderDevice::CreateTexture(int w, int h, const std::uint8_t* /*rgba*/) {
  TextureId id = _next++;
  _sizes[id] = Vec2(w, h);
  return id;
}

void NullRenderDevice::UpdateTexture(TextureId /*id*/, int /*x*/, int /*y*/, int /*w*/, int /*h*/,
                                     const std::uint8_t* /*rgba*/) {}

void NullRenderDevice::DestroyTexture(TextureId id) {
  _sizes.erase(id);
}

Vec2 NullRenderDevice::TextureSize(TextureId id) const {
  // Id 0, plain white, counts as 1 x 1, while an unknown or destroyed id gives 0 x 0.
  if (id == 0) return {1, 1};
  auto it = _sizes.find(id);
  return it == _sizes.end() ? Vec2(0, 0) : it->second;
}

void NullRenderDevice::SubmitUi(const UiQuad* quads, std::size_t n) {
  _pending.insert(_pending.end(), quads, quads + n);
}

void NullRenderDevice::RequestScreenshot(const std::string& path) {
  Log::Warning("Screenshot " + path + " not taken: the headless renderer draws no image");
}

void NullRenderDevice::EndFrame() {
  // Swapping lets the two lists trade buffers, so their memory is reused from frame to frame.
  _lastFrame.swap(_pending);
  _pending.clear();
}

}  // namespace engine
