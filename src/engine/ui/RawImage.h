#pragma once

#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Shows a texture of the render device as it is, e.g. what a camera drew into a render
// texture. Uv is (x, y, width, height) of the part shown.
class RawImage : public Graphic {
 public:
  std::shared_ptr<RenderTexture> Texture;
  TextureId TextureOverride = 0;  // Shown instead of Texture when set.
  Vec4 Uv{0, 0, 1, 1};

  template <class D>
  static void Describe(D& d) {
    Graphic::Describe(d);
    d.Field("texture", &RawImage::Texture);
    d.Field("uvRect", &RawImage::Uv);
  }

  void Populate(std::vector<UiQuad>& out, const UiDrawContext& ctx) override;
};

}  // namespace engine
