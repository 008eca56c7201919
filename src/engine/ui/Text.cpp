/*
 * Turns a label's string into tinted glyph quads. Populate gathers the current settings in a
 * scratch copy and rebuilds the layout only when that copy differs from the settings last laid
 * out. Colour, alpha and outline are applied afterwards, so changing them costs no new layout.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"

namespace engine {

void Text::Populate(std::vector<UiQuad>& out, const UiDrawContext& ctx) {
  _scratch.Text.assign(_text);  // Reuses the buffer: no allocation once it is large enough.
  _scratch.FontSize = FontSize;
  // FontSize 40 at canvas scale 1.5 rasterises at 60 pixels. Past the clamp, the layout still
  // scales glyphs to FontSize.
  _scratch.PixelSize =
      std::clamp(static_cast<int>(std::lround(FontSize * ctx.CanvasScale)), 4, 256);
  _scratch.Size = ctx.Local.Size();
  _scratch.Alignment = Alignment;
  _scratch.Wrap = Wrap;
  _scratch.LineSpacing = LineSpacing;
  Font& font = Font::Shared(_scratch.PixelSize);
  if (!_built || !(_scratch == _layout.Settings())) {
    _layout.Build(_scratch, font);
    _built = true;
  }
  engine::Color tint = DrawColor(ctx.Alpha);
  if (tint.a <= 0 || _layout.Glyphs().empty()) return;
  TextureId atlas = font.Texture();
  auto letters = [&](Vec2 offset, const engine::Color& color) {
    for (const PlacedGlyph& g : _layout.Glyphs()) {
      Rect box{ctx.Local.Min + g.Box.Min + offset, ctx.Local.Min + g.Box.Max + offset};
      AddQuad(out, ctx, box, {g.UvMin, g.UvMax}, color, atlas);
    }
  };
  // Outline copies go first so the fill covers them; 0.7071 keeps diagonal copies as far out as
  // straight ones.
  if (OutlineWidth > 0) {
    const engine::Color outline = OutlineDrawColor(ctx.Alpha);
    const float w = OutlineWidth, d = OutlineWidth * 0.7071f;
    for (Vec2 offset : {Vec2(w, 0), Vec2(-w, 0), Vec2(0, w), Vec2(0, -w), Vec2(d, d), Vec2(d, -d),
                        Vec2(-d, d), Vec2(-d, -d)})
      letters(offset, outline);
  }
  letters({0, 0}, tint);
}

}  // namespace engine
