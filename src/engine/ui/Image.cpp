/*
 * Builds an image's quads back to front: an optional outline, made by drawing the same shape over
 * a grown rectangle, then the image itself. Populate settles the tint and texture and hands them
 * to the simple, sliced or filled builder. Each builder works in the element's own space and
 * leaves the conversion to screen pixels to AddQuad.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

namespace {
const Rect FullUv{{0, 0}, {1, 1}};
}

void Image::Populate(std::vector<UiQuad>& out, const UiDrawContext& ctx) {
  engine::Color tint = DrawColor(ctx.Alpha);
  // A fully transparent image adds no quads, and so no outline either.
  if (tint.a <= 0) return;
  TextureId tex = Sprite ? Sprite->Texture() : Material ? Material->Texture() : 0;
  // AddSliced uses Sprite without a null check, so it may only be called when this holds; other
  // sliced images are drawn as simple ones.
  const bool sliced = Type == ImageType::Sliced && Sprite && Sprite->HasBorder();
  if (OutlineWidth > 0 && Type != ImageType::Filled) {
    Rect grown{ctx.Local.Min - Vec2(OutlineWidth), ctx.Local.Max + Vec2(OutlineWidth)};
    engine::Color outline = OutlineDrawColor(ctx.Alpha);
    if (sliced)
      AddSliced(out, ctx, grown, tex, outline);
    else
      AddSimple(out, ctx, grown, tex, outline);
  }
  switch (Type) {
    case ImageType::Simple:
      AddSimple(out, ctx, ctx.Local, tex, tint);
      break;
    case ImageType::Sliced:
      if (sliced)
        AddSliced(out, ctx, ctx.Local, tex, tint);
      else
        AddSimple(out, ctx, ctx.Local, tex, tint);
      break;
    case ImageType::Filled:
      AddFilled(out, ctx, ctx.Local, tex, tint);
      break;
  }
}

void Image::AddSimple(std::vector<UiQuad>& out, const UiDrawContext& ctx, Rect r, TextureId tex,
                      const engine::Color& tint) const {
  Vec2 px = Sprite ? Sprite->PixelSize() : Vec2(0);
  if (PreserveAspect && px.x > 0 && px.y > 0) {
    Vec2 size = r.Size();
    // The smaller ratio fits both axes: a 100x50 sprite in a 200x200 rectangle gets 2, not 4, and
    // shows as 200x100 around the centre.
    float fit = std::min(size.x / px.x, size.y / px.y);
    Vec2 shown = px * fit;
    Vec2 c = r.Center();
    r = {c - shown * 0.5f, c + shown * 0.5f};
  }
  AddQuad(out, ctx, r, FullUv, tint, tex);
}

void Image::AddSliced(std::vector<UiQuad>& out, const UiDrawContext& ctx, const Rect& r,
                      TextureId tex, const engine::Color& tint) const {
  Vec2 px = Sprite->PixelSize();
  const Vec4& b = Sprite->Border();  // Left, bottom, right, top.
  float perUnit = PixelsPerUnitMultiplier > 0 ? PixelsPerUnitMultiplier : 1;
  Vec2 lo = Vec2(b.x, b.y) / perUnit;
  Vec2 hi = Vec2(b.z, b.w) / perUnit;
  // Borders wider than the element shrink together, as if the element were scaled down.
  Vec2 size = r.Size();
  for (int axis = 0; axis < 2; ++axis) {
    float sum = lo[axis] + hi[axis];
    // Borders of 30 and 10 on an element 20 wide give k = 0.5, so they become 15 and 5 and the
    // middle column vanishes.
    if (sum > size[axis] && sum > 0) {
      float k = size[axis] / sum;
      lo[axis] *= k;
      hi[axis] *= k;
    }
  }
  float xs[4] = {r.Min.x, r.Min.x + lo.x, r.Max.x - hi.x, r.Max.x};
  float ys[4] = {r.Min.y, r.Min.y + lo.y, r.Max.y - hi.y, r.Max.y};
  // Taken from the unshrunk border in sprite pixels, so squeezed borders still show their whole
  // texture: 16 of 64 pixels on both sides cuts at 0.25 and 0.75.
  float us[4] = {0, px.x > 0 ? b.x / px.x : 0, px.x > 0 ? 1 - b.z / px.x : 1, 1};
  float vs[4] = {0, px.y > 0 ? b.y / px.y : 0, px.y > 0 ? 1 - b.w / px.y : 1, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips columns and rows with no extent, such as a side without a border.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      AddQuad(out, ctx, {{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}},
              {{us[i], vs[j]}, {us[i + 1], vs[j + 1]}}, tint, tex);
    }
}

void Image::AddFilled(std::vector<UiQuad>& out, const UiDrawContext& ctx, const Rect& r,
                      TextureId tex, const engine::Color& tint) const {
  float amount = std::clamp(FillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  int axis = Method == FillMethod::Horizontal ? 0 : 1;
  Rect shown = r;
  Rect uv = FullUv;
  // The texture is cropped with the rectangle, not squeezed: 0.25 of a height of 80 from the top
  // shows the upper 20 units with v from 0.75 to 1.
  float length = r.Size()[axis] * amount;
  if (FillOrigin == 0) {
    shown.Max[axis] = r.Min[axis] + length;
    uv.Max[axis] = amount;
  } else {
    shown.Min[axis] = r.Max[axis] - length;
    uv.Min[axis] = 1 - amount;
  }
  AddQuad(out, ctx, shown, uv, tint, tex);
}

}  // namespace engine
