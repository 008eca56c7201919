#pragma once

#include <cstdint>

#include "engine/render/RenderDevice.h"

namespace engine::detail {

// A texture owned on whatever device is installed; it notices when the device was swapped
// (headless start, then a window) so the owner can upload its pixels again.
class DeviceTexture {
 public:
  DeviceTexture() = default;
  DeviceTexture(const DeviceTexture&) = delete;
  DeviceTexture& operator=(const DeviceTexture&) = delete;
  ~DeviceTexture() { Release(); }

  bool Current() const { return _id != 0 && _generation == Renderer::Generation(); }
  TextureId Id() const { return Current() ? _id : 0; }
  TextureId Create(int w, int h, const std::uint8_t* rgba) {
    Release();
    _id = Renderer::Device().CreateTexture(w, h, rgba);
    _generation = Renderer::Generation();
    return _id;
  }
  void Release() {
    if (Current()) Renderer::Device().DestroyTexture(_id);
    _id = 0;
  }

 private:
  TextureId _id = 0;
  std::uint32_t _generation = 0;
};

}  // namespace engine::detail
