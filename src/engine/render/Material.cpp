/*
 * Resolves the texture a material draws with, loading its image file on first request and keeping
 * the texture, or the fact that it failed, until the path changes.
 */
#include "engine/render/Material.h"

#include <stb/stb_image.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

namespace engine {

void Material::SetTexturePath(std::string path) {
  _texturePath = std::move(path);
  _image.Release();
  _imageFailed = false;
}

TextureId Material::Texture() const {
  if (_textureOverride != 0) return _textureOverride;
  if (_texturePath.empty() || _imageFailed) return 0;
  if (_image.Current()) return _image.Id();
  TextureId id = LoadTextureFile(AssetDatabase::PathOf(_texturePath).string(), _image);
  // Remembering the failure stops a missing or broken file from being read and logged again on
  // every call; SetTexturePath clears the flag.
  _imageFailed = id == 0;
  return id;
}

TextureId LoadTextureFile(const std::string& path, detail::DeviceTexture& into) {
  int w = 0, h = 0, channels = 0;
  stbi_set_flip_vertically_on_load(1);
  // Asking for 4 channels yields RGBA pixels whatever the file holds.
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    Log::Error("Texture " + path + ": cannot read image (" + stbi_failure_reason() +
               "); drawing plain white");
    return 0;
  }
  TextureId id = into.Create(w, h, pixels);
  stbi_image_free(pixels);
  return id;
}

}  // namespace engine
