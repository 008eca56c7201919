/*
 * Holds a render target's size and makes its device texture lazily: resizing only drops the
 * texture, and Id() creates one when none is current.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int MaxSide = 4096;
}

void RenderTexture::SetSize(int width, int height) {
  _width = width;
  _height = height;
  _texture.Release();
}

void RenderTexture::OnLoaded() {
  if (_width >= 1 && _height >= 1 && _width <= MaxSide && _height <= MaxSide) return;
  Log::Error("RenderTexture " + Key() + ": size " + std::to_string(_width) + "x" +
             std::to_string(_height) + " outside 1..4096; using 256x256");
  _width = _height = 256;
}

TextureId RenderTexture::Id() {
  if (!_texture.Current()) {
    // SetSize and the constructor accept any numbers, so the limits are applied here: 0x5000
    // becomes 1x4096.
    _width = std::clamp(_width, 1, MaxSide);
    _height = std::clamp(_height, 1, MaxSide);
    _texture.Create(_width, _height, nullptr);
  }
  return _texture.Id();
}

}  // namespace engine
