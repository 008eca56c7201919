#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DeviceTexture.h"

namespace engine {

// Metrics of one rasterised character, in font pixels, y up.
struct Glyph {
  Vec2 Size{0, 0};    // Bitmap size; zero for blanks.
  Vec2 Offset{0, 0};  // From the pen on the baseline to the bitmap's bottom-left corner.
  float Advance = 0;  // How far the pen moves on.
  Vec2 UvMin{0, 0}, UvMax{0, 0};  // Where the bitmap sits in the atlas.
};

// A font face at one pixel size with a glyph atlas that fills on demand (CJK texts need only
// the characters they use). The atlas is white with the glyph coverage in alpha, and lives
// as a texture of the installed render device; UI text and 3D text both draw from it.
class Font {
 public:
  static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  static constexpr int AtlasSide = 1024;

  // A font that cannot be opened logs once and measures every character as a blank.
  Font(const std::string& path, int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The default face at `pixelSize` (clamped to 4..256), made once per size and kept by the
  // current runtime's render backend.
  static Font& Shared(int pixelSize);

  bool Loaded() const { return _face != nullptr; }
  int PixelSize() const { return _pixelSize; }
  float LineHeight() const { return _lineHeight; }
  float Ascender() const { return _ascender; }
  float Descender() const { return _descender; }  // Negative: below the baseline.

  // Rasterises the character on first use. A character the face lacks, or one that no longer
  // fits in the atlas, measures as the face's missing-glyph box or a blank.
  const Glyph& GetGlyph(char32_t code);
  // Pen advance of a UTF-8 line (stops at a line break).
  float LineWidth(std::string_view utf8);

  // The atlas on the installed device; uploaded again after the device changed.
  TextureId Texture();

 private:
  bool Place(int w, int h, int& x, int& y);
  void Upload(int x, int y, int w, int h);

  void* _face = nullptr;  // FT_Face, kept out of this header.
  int _pixelSize;
  float _lineHeight, _ascender, _descender;
  std::unordered_map<char32_t, Glyph> _glyphs;
  std::vector<std::uint8_t> _coverage;  // AtlasSide^2, row 0 at the bottom.
  std::vector<std::uint8_t> _scratch;   // RGBA of one upload.
  int _shelfX = 1, _shelfY = 1, _shelfHeight = 0;
  bool _fullLogged = false;
  detail::DeviceTexture _texture;
};

}  // namespace engine
