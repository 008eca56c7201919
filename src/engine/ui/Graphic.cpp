/*
 * Combines a graphic's colour sources into draw colours and turns local rectangles into screen
 * quads for its subclasses.
 */
#include "engine/ui/Graphic.h"

namespace engine {

engine::Color Graphic::DrawColor(float alpha) const {
  engine::Color m = Material ? Material->GetColor() : engine::Color{};
  return {Color.r * _stateTint.r * m.r, Color.g * _stateTint.g * m.g, Color.b * _stateTint.b * m.b,
          Color.a * _stateTint.a * m.a * alpha};
}

engine::Color Graphic::OutlineDrawColor(float alpha) const {
  engine::Color c = OutlineColor;
  // An outline alpha of 0.5 on a graphic drawn at 0.5 gives 0.25.
  c.a *= DrawColor(alpha).a;
  return c;
}

void Graphic::AddQuad(std::vector<UiQuad>& out, const UiDrawContext& ctx, const Rect& r,
                      const Rect& uv, const engine::Color& tint, TextureId texture) {
  Vec2 a = ctx.ToScreen(r.Min);
  Vec2 b = ctx.ToScreen(r.Max);
  UiQuad q;
  // With origin 100 and scale -1, local x from 0 to 10 becomes 100 to 90, so the corners need
  // sorting again.
  q.Min = glm::min(a, b);
  q.Max = glm::max(a, b);
  // A mirrored element (negative scale) mirrors its texture too.
  q.UvMin = {a.x <= b.x ? uv.Min.x : uv.Max.x, a.y <= b.y ? uv.Min.y : uv.Max.y};
  q.UvMax = {a.x <= b.x ? uv.Max.x : uv.Min.x, a.y <= b.y ? uv.Max.y : uv.Min.y};
  q.Tint = tint;
  q.Texture = texture;
  q.Angle = ctx.Angle;
  q.Pivot = ctx.Origin;
  out.push_back(q);
}

}  // namespace engine
