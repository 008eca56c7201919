/*
 * Draws one textured quad over the whole local rectangle, or nothing when the tint is fully
 * transparent.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::Populate(std::vector<UiQuad>& out, const UiDrawContext& ctx) {
  engine::Color tint = DrawColor(ctx.Alpha);
  if (tint.a <= 0) return;
  TextureId tex = TextureOverride != 0 ? TextureOverride : Texture ? Texture->Id() : 0;
  AddQuad(out, ctx, ctx.Local, {{Uv.x, Uv.y}, {Uv.x + Uv.z, Uv.y + Uv.w}}, tint, tex);
}

}  // namespace engine
