#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/DeviceTexture.h"

namespace engine {

// An image for UI elements: a PNG file under the asset root, or a generated shape. Border
// (left, bottom, right, top, in sprite pixels) marks the edges a sliced image keeps unstretched.
//
// Asset file: { "kind": "sprite", "file": "sprites/coin.png", "border": [8, 8, 8, 8] } or
// { "kind": "sprite", "shape": "rounded", "size": 64, "radius": 16 } ("rounded", "circle",
// "square"). A rounded shape gets its radius as border unless one is given. A generated shape
// is filled with "color" (white by default); an "accent" colour draws a smaller copy of the
// shape in its middle, so icons can tell items apart without image files. The pictograms
// "key", "chest", "chest_open" and "gift" draw their details (the lock, the ribbon) in the
// accent colour; "rays" is a burst of wedges fading towards their tips. Generated pixels are
// painted on first use (a draw or PixelAt).
class Sprite : public Asset {
 public:
  Sprite() = default;

  // A generated shape (see the class comment); an unknown shape logs and makes a square.
  static std::shared_ptr<Sprite> Generated(const std::string& shape, int size = 64,
                                           float radius = 16);

  template <class D>
  static void Describe(D& d) {
    d.Field("file", &Sprite::_file);
    d.Field("shape", &Sprite::_shape);
    d.Field("size", &Sprite::_size);
    d.Field("radius", &Sprite::_radius);
    d.Field("border", &Sprite::_border);
    d.Field("color", &Sprite::_color);
    d.Field("accent", &Sprite::_accent);
  }

  void OnLoaded() override;

  // The texture on the installed device, made on first use (0, plain white, if the file
  // cannot be read).
  TextureId Texture();
  // Size in pixels; known once loaded.
  Vec2 PixelSize() const { return _pixelSize; }
  const Vec4& Border() const { return _border; }
  // RGBA of the pixel at (x, y), counted from the bottom left; for checks and tools.
  Color PixelAt(int x, int y);
  void SetBorder(const Vec4& border) { _border = border; }
  bool HasBorder() const { return _border != Vec4(0); }

 private:
  void PrepareShape();
  void Paint();
  void ReadFile();

  std::string _file;
  std::string _shape;
  int _size = 64;
  float _radius = 16;
  Vec4 _border{0, 0, 0, 0};
  Color _color;
  Color _accent{0, 0, 0, 0};

  Vec2 _pixelSize{0, 0};
  std::vector<std::uint8_t> _pixels;  // RGBA rows bottom up, kept to upload again.
  bool _failed = false;
  // A generated shape paints its pixels on first use.
  bool _unpainted = false;
  detail::DeviceTexture _texture;
};

}  // namespace engine
