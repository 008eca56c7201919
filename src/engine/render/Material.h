#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/DeviceTexture.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// Surface of what a renderer draws, shared by reference: renderers read the colour when they
// draw, so changing it recolours everything that uses the material at once.
class Material : public Asset {
 public:
  Material() = default;
  explicit Material(Color color, bool unlit = false) : _color(color), _unlit(unlit) {}

  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  bool Unlit() const { return _unlit; }
  void SetUnlit(bool unlit) { _unlit = unlit; }
  // Blended after the opaque pass when the colour is not fully opaque.
  bool Transparent() const { return _color.a < 0.999f; }

  // How much a lit surface darkens along its faces' edges (0 none, 1 black), so boxes of one
  // colour stacked together still read as separate blocks.
  float EdgeShade() const { return _edgeShade; }
  void SetEdgeShade(float shade) { _edgeShade = shade; }
  // Side of the world-space tiles a ground surface shows, in metres (0: none). Such a surface
  // also fades into the camera's background colour towards the horizon.
  float TileSize() const { return _tileSize; }
  void SetTileSize(float metres) { _tileSize = metres; }
  // Draws only the faces turned away from the camera: a slightly larger copy drawn this way
  // behind a mesh outlines it.
  bool CullFront() const { return _cullFront; }

  // The texture drawn with this material: one set in code (a render texture, a glyph atlas),
  // else the image file named by "texture" (a path under the asset root), else plain white (0).
  TextureId Texture() const;
  void SetTexture(TextureId id) { _textureOverride = id; }
  const std::string& TexturePath() const { return _texturePath; }
  void SetTexturePath(std::string path);

  template <class D>
  static void Describe(D& d) {
    d.Field("color", &Material::_color);
    d.Field("unlit", &Material::_unlit);
    d.Field("texture", &Material::_texturePath);
    d.Field("edgeShade", &Material::_edgeShade);
    d.Field("tileSize", &Material::_tileSize);
    d.Field("cullFront", &Material::_cullFront);
  }

 private:
  Color _color;
  bool _unlit = false;
  float _edgeShade = 0;
  float _tileSize = 0;
  bool _cullFront = false;
  std::string _texturePath;
  TextureId _textureOverride = 0;
  mutable detail::DeviceTexture _image;
  mutable bool _imageFailed = false;
};

// Reads a PNG/JPEG/... file into a texture of the installed device; 0 (logged) on failure.
// Rows are flipped so that v runs up, as the device expects.
TextureId LoadTextureFile(const std::string& path, detail::DeviceTexture& into);

}  // namespace engine
