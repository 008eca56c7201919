/*
 * Rasterises characters with FreeType and packs them into one coverage atlas, held in memory and
 * mirrored in a device texture. GetGlyph caches a result per character, finds room through Place,
 * copies the pixels and, when the texture is current, sends just that rectangle through Upload.
 * Texture() creates the texture when it is not current and sends the whole atlas, so glyphs
 * rasterised before then reach the device too.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

// Opened once for the process and never closed: faces of every runtime share it.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    // A failed start is cached as null as well, so the error is logged once and later fonts take
    // the failure path in the constructor.
    if (FT_Init_FreeType(&lib) != 0) {
      Log::Error("Font: FreeType failed to start; text draws as blanks");
      return static_cast<FT_Library>(nullptr);
    }
    return lib;
  }();
  return library;
}

FT_Face Face(void* face) {
  return static_cast<FT_Face>(face);
}

}  // namespace

Font::Font(const std::string& path, int pixelSize)
    : _pixelSize(pixelSize),
      _lineHeight(pixelSize * 1.2f),
      _ascender(pixelSize * 0.9f),
      _descender(-pixelSize * 0.3f),
      _coverage(static_cast<std::size_t>(AtlasSide) * AtlasSide, 0) {
  FT_Face face = nullptr;
  // On failure the estimated metrics above stay in force: at 20 pixels the line height is 24, the
  // ascender 18 and the descender -6.
  if (!Library() || FT_New_Face(Library(), path.c_str(), 0, &face) != 0) {
    Log::Error("Font " + path + ": cannot open the face; text draws as blanks");
    return;
  }
  // Width 0 tells FreeType to use the height for both. The size must be set before the metrics
  // below are read, which come in 1/64 pixel.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  _face = face;
  _lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
  _ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
  _descender = static_cast<float>(face->size->metrics.descender) / 64.0f;
  // The white texel at the corner lets untextured draws share the atlas.
  _coverage[0] = 255;
  // Printable ASCII is rasterised with the face, so digits and labels drawn in play make no
  // memory; other characters (CJK texts) still fill in on first use.
  _glyphs.reserve(256);
  for (char32_t c = 0x20; c < 0x7F; ++c) GetGlyph(c);
}

Font::~Font() {
  if (_face) FT_Done_Face(Face(_face));
}

Font& Font::Shared(int pixelSize) {
  return Runtime::Current<RenderBackend>().SharedFont(std::clamp(pixelSize, 4, 256));
}

// Packs left to right on shelves, one pixel apart so filtering does not mix neighbours. With the
// shelf at x = 1003 a 20-wide glyph still fits (1003 + 20 + 1 = 1024); at 1004 it starts a new
// shelf above the tallest glyph so far. Shelves start at 1, which keeps the white corner texel
// free.
bool Font::Place(int w, int h, int& x, int& y) {
  constexpr int Pad = 1;
  if (_shelfX + w + Pad > AtlasSide) {
    _shelfX = Pad;
    _shelfY += _shelfHeight + Pad;
    _shelfHeight = 0;
  }
  if (_shelfY + h + Pad > AtlasSide || w + 2 * Pad > AtlasSide) return false;
  x = _shelfX;
  y = _shelfY;
  _shelfX += w + Pad;
  _shelfHeight = std::max(_shelfHeight, h);
  return true;
}

const Glyph& Font::GetGlyph(char32_t code) {
  auto found = _glyphs.find(code);
  if (found != _glyphs.end()) return found->second;
  // The entry is stored before loading, so a failed character stays cached as a blank half the
  // pixel size wide and is not tried again.
  Glyph& glyph = _glyphs[code];
  glyph.Advance = _pixelSize * 0.5f;
  if (!_face || FT_Load_Char(Face(_face), code, FT_LOAD_RENDER) != 0) return glyph;
  FT_GlyphSlot slot = Face(_face)->glyph;
  glyph.Advance = static_cast<float>(slot->advance.x) / 64.0f;
  const FT_Bitmap& bitmap = slot->bitmap;
  int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
  if (w == 0 || h == 0) return glyph;
  int x = 0, y = 0;
  if (!Place(w, h, x, y)) {
    if (!_fullLogged)
      Log::Warning("Font atlas (" + std::to_string(_pixelSize) +
                   " px) is full; further characters draw as blanks");
    _fullLogged = true;
    return glyph;
  }
  // FreeType rows run top down; the atlas keeps row 0 at the bottom.
  for (int r = 0; r < h; ++r) {
    // Rows are stepped by pitch, which can differ from the width. For h = 10 and y = 5, source row
    // 0 lands on atlas row 14 and row 9 on row 5.
    const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
    std::copy(src, src + w, &_coverage[static_cast<std::size_t>(y + h - 1 - r) * AtlasSide + x]);
  }
  glyph.Size = Vec2(w, h);
  glyph.Offset = Vec2(slot->bitmap_left, slot->bitmap_top - h);
  glyph.UvMin = Vec2(x, y) / static_cast<float>(AtlasSide);
  glyph.UvMax = Vec2(x + w, y + h) / static_cast<float>(AtlasSide);
  if (_texture.Current()) Upload(x, y, w, h);
  return glyph;
}

float Font::LineWidth(std::string_view utf8) {
  float width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    // NextCodePoint moves i forward, so the loop has no step of its own.
    char32_t c = NextCodePoint(utf8, i);
    if (c == U'\n') break;
    width += GetGlyph(c).Advance;
  }
  return width;
}

void Font::Upload(int x, int y, int w, int h) {
  _scratch.resize(static_cast<std::size_t>(w) * h * 4);
  std::uint8_t* out = _scratch.data();
  for (int r = 0; r < h; ++r) {
    const std::uint8_t* row = &_coverage[static_cast<std::size_t>(y + r) * AtlasSide + x];
    for (int c = 0; c < w; ++c) {
      *out++ = 255;
      *out++ = 255;
      *out++ = 255;
      *out++ = row[c];
    }
  }
  Renderer::Device().UpdateTexture(_texture.Id(), x, y, w, h, _scratch.data());
}

TextureId Font::Texture() {
  if (!_texture.Current()) {
    _texture.Create(AtlasSide, AtlasSide, nullptr);
    Upload(0, 0, AtlasSide, AtlasSide);
    _scratch = {};
  }
  return _texture.Id();
}

}  // namespace engine
