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

// The accent is the shape again at this fraction of the size, centred.
constexpr float kAccentScale = 0.55f;

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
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
  // Squares get half a pixel of rounding so their edges stay crisp but anti-aliased.
  const float outer = std::max(r, 0.5f);
  const float inner = n * kAccentScale, offset = (n - inner) * 0.5f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float cover = RoundedCoverage(px, py, static_cast<float>(n), outer);
      Color c = _color;
      if (_accent.a > 0) {
        const float a =
            RoundedCoverage(px - offset, py - offset, inner, std::max(outer * kAccentScale, 0.5f));
        c = Color::Lerp(_color, {_accent.r, _accent.g, _accent.b, _color.a}, a * _accent.a);
      }
      std::uint8_t* out = &_pixels[(static_cast<std::size_t>(y) * n + x) * 4];
      out[0] = Byte(c.r);
      out[1] = Byte(c.g);
      out[2] = Byte(c.b);
      out[3] = Byte(cover * c.a);
    }
  _pixelSize = Vec2(n, n);
}

Color Sprite::PixelAt(int x, int y) const {
  const int w = static_cast<int>(_pixelSize.x), h = static_cast<int>(_pixelSize.y);
  if (x < 0 || y < 0 || x >= w || y >= h || _pixels.empty()) return {0, 0, 0, 0};
  const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * w + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

TextureId Sprite::Texture() {
  if (_texture.Current()) return _texture.Id();
  if (_failed || _pixels.empty()) return 0;
  return _texture.Create(static_cast<int>(_pixelSize.x), static_cast<int>(_pixelSize.y),
                         _pixels.data());
}

}  // namespace engine
