#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// What a text layout depends on; a layout is redone only when one of these changes.
struct TextSettings {
  std::string Text;
  float FontSize = 40;  // Canvas units per em.
  int PixelSize = 40;   // Rasterised size: FontSize times the canvas scale, rounded.
  Vec2 Size{0, 0};      // The rectangle, canvas units.
  TextAnchor Alignment = TextAnchor::UpperLeft;
  bool Wrap = true;
  float LineSpacing = 1;
  bool operator==(const TextSettings&) const = default;
};

// One character placed in the rectangle, relative to its bottom-left corner, canvas units.
struct PlacedGlyph {
  Rect Box;
  Vec2 UvMin{0, 0}, UvMax{0, 0};
};

// Lines of UTF-8 text broken to fit a rectangle's width (between words, or between any two
// CJK characters), aligned inside it; lines may overflow the rectangle vertically.
class TextLayout {
 public:
  // Lays out `settings` with glyphs from `font` (rasterised at settings.PixelSize).
  void Build(const TextSettings& settings, Font& font);
  // Room for texts of up to `characters`, so laying them out makes no memory.
  void Reserve(std::size_t characters);

  const TextSettings& Settings() const { return _settings; }
  const std::vector<PlacedGlyph>& Glyphs() const { return _glyphs; }
  int LineCount() const { return _lineCount; }
  // Width of the widest line, canvas units.
  float Width() const { return _width; }

 private:
  struct Char {
    char32_t Code;
    float X;        // Pen position on its line, font pixels.
    float Advance;  // Font pixels.
    int Line;
  };
  // Every layout has room for a short label or a counter's digits.
  static constexpr std::size_t kShortText = 16;
  void BreakLines(Font& font);
  void EndLine(std::size_t from, std::size_t to);

  TextSettings _settings;
  std::vector<PlacedGlyph> _glyphs;
  std::vector<Char> _chars;
  std::vector<float> _lineWidths;  // Font pixels, trailing spaces left out.
  int _lineCount = 0;
  float _width = 0;
};

}  // namespace engine
