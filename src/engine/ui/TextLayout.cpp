/*
 * Breaks text into lines and places a box for each visible glyph. Build stores the settings, has
 * BreakLines fill the characters and line widths in font pixels, then aligns them and converts to
 * canvas units. BreakLines reads the stored settings, so they must be set before it runs.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {

// Scripts written without spaces, where a line may break between any two characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, kana, ideographs, punctuation.
         (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul.
         (c >= 0xF900 && c <= 0xFAFF) ||  // Compatibility ideographs.
         (c >= 0xFF00 && c <= 0xFFEF);    // Full-width forms.
}

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}

}  // namespace

void TextLayout::Reserve(std::size_t characters) {
  _settings.Text.reserve(characters);
  _glyphs.reserve(characters);
  _chars.reserve(characters);
  _lineWidths.reserve(std::max<std::size_t>(characters / 8, 4));
}

void TextLayout::Build(const TextSettings& settings, Font& font) {
  if (_chars.capacity() < kShortText) Reserve(kShortText);
  _settings = settings;
  _glyphs.clear();
  BreakLines(font);
  _lineCount = static_cast<int>(_lineWidths.size());

  // Canvas units per font pixel: FontSize 40 rasterised at 60 gives 0.667, so a rectangle 300 wide
  // is 450 font pixels.
  float perPixel = settings.PixelSize > 0 ? settings.FontSize / settings.PixelSize : 1;
  Vec2 size = settings.Size / perPixel;
  float lineHeight = font.LineHeight() * settings.LineSpacing;
  float block = (_lineCount - 1) * lineHeight + font.Ascender() - font.Descender();
  // Relies on TextAnchor's order, three columns to a row: MiddleRight is 5, so column 2 and row 1.
  int column = static_cast<int>(settings.Alignment) % 3;
  int row = static_cast<int>(settings.Alignment) / 3;
  // The y axis points up and top is the block's upper edge. In a height of 100, a block of 40 has
  // its top at 100, 70 or 40.
  float top = row == 0 ? size.y : row == 1 ? (size.y + block) * 0.5f : block;

  _width = 0;
  for (float w : _lineWidths) _width = std::max(_width, w * perPixel);
  for (const Char& c : _chars) {
    const Glyph& g = font.GetGlyph(c.Code);
    // Glyphs without area keep their advance but get no quad, so there can be fewer placed glyphs
    // than characters.
    if (g.Size.x <= 0 || g.Size.y <= 0) continue;
    float lineWidth = _lineWidths[c.Line];
    float x0 = column == 0 ? 0 : column == 1 ? (size.x - lineWidth) * 0.5f : size.x - lineWidth;
    Vec2 pen{x0 + c.X, top - font.Ascender() - c.Line * lineHeight};
    Vec2 min = pen + g.Offset;
    _glyphs.push_back({{min * perPixel, (min + g.Size) * perPixel}, g.UvMin, g.UvMax});
  }
}

void TextLayout::BreakLines(Font& font) {
  _chars.clear();
  _lineWidths.clear();
  const std::string& text = _settings.Text;
  float perPixel = _settings.PixelSize > 0 ? _settings.FontSize / _settings.PixelSize : 1;
  float maxWidth = _settings.Size.x / perPixel;
  constexpr std::size_t None = static_cast<std::size_t>(-1);
  std::size_t lineStart = 0, breakAt = None;
  float pen = 0;
  int line = 0;
  for (std::size_t i = 0; i < text.size();) {
    char32_t code = NextCodePoint(text, i);
    if (code == U'\r') continue;
    if (code == U'\n') {
      EndLine(lineStart, _chars.size());
      lineStart = _chars.size();
      breakAt = None;
      pen = 0;
      ++line;
      continue;
    }
    float advance = font.GetGlyph(code).Advance;
    bool anywhere = BreaksAnywhere(code);
    if (anywhere && _chars.size() > lineStart) breakAt = _chars.size();
    // Spaces never start a new line; they may hang past the edge. A line's first character is
    // always accepted, so a rectangle narrower than one glyph still makes progress.
    if (_settings.Wrap && !IsSpace(code) && pen + advance > maxWidth && _chars.size() > lineStart) {
      // Move what follows the last break opportunity (or just this character) down a line.
      std::size_t from = breakAt != None && breakAt > lineStart ? breakAt : _chars.size();
      EndLine(lineStart, from);
      // Moved characters restart at X 0. With advances of 10 and a width of 45, "ab cd" overflows
      // at d: c moves from 30 to 0, the pen drops from 40 to 10, and d lands there.
      float shift = from < _chars.size() ? _chars[from].X : pen;
      ++line;
      for (std::size_t k = from; k < _chars.size(); ++k) {
        _chars[k].X -= shift;
        _chars[k].Line = line;
      }
      pen -= shift;
      lineStart = from;
      breakAt = None;
    }
    _chars.push_back({code, pen, advance, line});
    pen += advance;
    if (IsSpace(code) || anywhere) breakAt = _chars.size();
  }
  // The last line is closed even when it has no characters, so empty text counts as one line of
  // width 0.
  EndLine(lineStart, _chars.size());
}

void TextLayout::EndLine(std::size_t from, std::size_t to) {
  float width = 0;
  for (std::size_t k = to; k > from; --k)
    if (!IsSpace(_chars[k - 1].Code)) {
      width = _chars[k - 1].X + _chars[k - 1].Advance;
      break;
    }
  _lineWidths.push_back(width);
}

}  // namespace engine
