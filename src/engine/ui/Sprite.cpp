#include "engine/ui/Sprite.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Coverage of the pixel centred at (x, y) by a rounded square of side n and corner radius r.
float RoundedCoverage(float x, float y, float n, float r) {
  float dx = std::max(std::abs(x - n * 0.5f) - (n * 0.5f - r), 0.0f);
  float dy = std::max(std::abs(y - n * 0.5f) - (n * 0.5f - r), 0.0f);
  return std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Generated(const std::string& shape, int size, float radius) {
  auto sprite = std::make_shared<Sprite>();
  sprite->_shape = shape;
  sprite->_size = size;
  sprite->_radius = radius;
  sprite->Generate();
  return sprite;
}

void Sprite::OnLoaded() {
  if (!_file.empty())
    ReadFile();
  else if (!_shape.empty())
    Generate();
  else {
    Log::Error("Sprite " + Key() + ": needs \"file\" or \"shape\"; drawing plain white");
    _failed = true;
  }
}

void Sprite::ReadFile() {
  std::filesystem::path path(_file);
  if (path.is_relative()) path = AssetDatabase::PathOf(_file);
  int w = 0, h = 0, channels = 0;
  stbi_set_flip_vertically_on_load(1);
  stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    Log::Error("Sprite " + Key() + ": cannot read image " + path.string() + " (" +
               stbi_failure_reason() + "); drawing plain white");
    _failed = true;
    return;
  }
  _pixels.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  _pixelSize = Vec2(w, h);
}

void Sprite::Generate() {
  int n = std::clamp(_size, 2, 1024);
  float half = n * 0.5f;
  float r = 0;
  if (_shape == "circle")
    r = half;
  else if (_shape == "rounded")
    r = std::clamp(_radius, 0.0f, half);
  else if (_shape != "square")
    Log::Error("Sprite " + Key() + ": unknown shape \"" + _shape +
               "\" (expected rounded, circle or square); making a square");
  if (_shape == "rounded" && !HasBorder()) _border = Vec4(r);
  _pixels.assign(static_cast<std::size_t>(n) * n * 4, 255);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float c = r > 0 ? RoundedCoverage(x + 0.5f, y + 0.5f, static_cast<float>(n), r) : 1.0f;
      _pixels[(static_cast<std::size_t>(y) * n + x) * 4 + 3] =
          static_cast<std::uint8_t>(std::lround(c * 255));
    }
  _pixelSize = Vec2(n, n);
}

TextureId Sprite::Texture() {
  if (_texture.Current()) return _texture.Id();
  if (_failed || _pixels.empty()) return 0;
  return _texture.Create(static_cast<int>(_pixelSize.x), static_cast<int>(_pixelSize.y),
                         _pixels.data());
}

}  // namespace engine
