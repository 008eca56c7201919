#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// UTF-8 text in the element's rectangle, drawn with the CJK-capable UI font. FontSize is in
// canvas units; glyphs are rasterised for the canvas's scale, so they stay crisp in any window.
// The layout is redone only when the text, its settings or the rectangle's size change.
class Text : public Graphic {
 public:
  float FontSize = 40;
  TextAnchor Alignment = TextAnchor::UpperLeft;
  bool Wrap = true;  // Breaks lines at the rectangle's width; off, lines run on.
  float LineSpacing = 1;

  template <class D>
  static void Describe(D& d) {
    Graphic::Describe(d);
    d.Field("text", &Text::_text);
    d.Field("fontSize", &Text::FontSize);
    d.Field("alignment", &Text::Alignment);
    d.Field("wrap", &Text::Wrap);
    d.Field("lineSpacing", &Text::LineSpacing);
  }

  const std::string& GetText() const { return _text; }
  // Copied into the text's own room, which it keeps: a changing label makes no memory once it
  // has held a value as long.
  void SetText(std::string_view text) { _text.assign(text); }
  // Room for texts of up to `characters` bytes, for a label first drawn or grown in play.
  void Reserve(std::size_t characters) {
    _text.reserve(characters);
    _scratch.Text.reserve(characters);
    _layout.Reserve(characters);
  }

  // The layout for the last drawn frame (or an empty one before the first).
  const TextLayout& Layout() const { return _layout; }

  void Populate(std::vector<UiQuad>& out, const UiDrawContext& ctx) override;

 private:
  std::string _text;
  TextLayout _layout;
  TextSettings _scratch;
  bool _built = false;
};

}  // namespace engine
