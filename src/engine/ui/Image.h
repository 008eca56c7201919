#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

// A sprite (or a plain colour without one) stretched over the element's rectangle. Sliced
// keeps the sprite's borders unstretched; Filled shows FillAmount of it from FillOrigin
// (0: left or bottom, 1: right or top), the way progress bars fill.
class Image : public Graphic {
 public:
  std::shared_ptr<engine::Sprite> Sprite;
  ImageType Type = ImageType::Simple;
  FillMethod Method = FillMethod::Horizontal;
  int FillOrigin = 0;
  float FillAmount = 1;
  bool PreserveAspect = false;
  // Sprite pixels per canvas unit for the sliced borders.
  float PixelsPerUnitMultiplier = 1;

  template <class D>
  static void Describe(D& d) {
    Graphic::Describe(d);
    d.Field("sprite", &Image::Sprite);
    d.Field("imageType", &Image::Type);
    d.Field("fillMethod", &Image::Method);
    d.Field("fillOrigin", &Image::FillOrigin);
    d.Field("fillAmount", &Image::FillAmount);
    d.Field("preserveAspect", &Image::PreserveAspect);
    d.Field("pixelsPerUnitMultiplier", &Image::PixelsPerUnitMultiplier);
  }

  void Populate(std::vector<UiQuad>& out, const UiDrawContext& ctx) override;

 private:
  void AddSimple(std::vector<UiQuad>& out, const UiDrawContext& ctx, Rect r, TextureId tex,
                 const engine::Color& tint) const;
  void AddSliced(std::vector<UiQuad>& out, const UiDrawContext& ctx, const Rect& r, TextureId tex,
                 const engine::Color& tint) const;
  void AddFilled(std::vector<UiQuad>& out, const UiDrawContext& ctx, const Rect& r, TextureId tex,
                 const engine::Color& tint) const;
};

}  // namespace engine
