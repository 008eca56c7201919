#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/DeviceTexture.h"

namespace engine {

// An off-screen colour target: a camera draws into it, and its texture can be shown by UI
// images or materials (the shop's item preview).
class RenderTexture : public Asset {
 public:
  RenderTexture() = default;
  RenderTexture(int width, int height) : _width(width), _height(height) {}

  int Width() const { return _width; }
  int Height() const { return _height; }
  // Changes the size; the next Id() makes a fresh texture.
  void SetSize(int width, int height);
  // The texture on the installed device, made on first use (and again after a device swap).
  TextureId Id();

  template <class D>
  static void Describe(D& d) {
    d.Field("width", &RenderTexture::_width);
    d.Field("height", &RenderTexture::_height);
  }

  void OnLoaded() override;

 private:
  int _width = 256;
  int _height = 256;
  detail::DeviceTexture _texture;
};

}  // namespace engine
