#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Where and how a graphic is drawn this frame.
struct UiDrawContext {
  Rect Local;             // The element's rectangle in its own space (canvas units).
  Vec2 Origin{0, 0};      // Screen pixel of its pivot.
  Vec2 Scale{1, 1};       // Screen pixels per unit of its own space.
  float CanvasScale = 1;  // Screen pixels per canvas unit of its root canvas.
  float Alpha = 1;        // Of the canvas groups above.
  float Angle = 0;        // Radians its transforms turn it anticlockwise about Origin.

  Vec2 ToScreen(Vec2 local) const { return Origin + Scale * local; }
};

// Something visible on a canvas: a colour, and whether the pointer can hit it. A material,
// when set, tints it by the material's colour (swapping materials recolours an icon) and
// lends its texture to a graphic that has none of its own.
class Graphic : public Behaviour {
 public:
  engine::Color Color;
  bool RaycastTarget = true;
  std::shared_ptr<engine::Material> Material;
  // A border drawn behind the graphic, OutlineWidth units of its own space wide, in
  // OutlineColor faded with the graphic: an image's shape grown by the width, a text's letters
  // repeated around themselves. Keeps a light element readable on light ground and a dark one
  // on dark ground. 0 draws none.
  float OutlineWidth = 0;
  engine::Color OutlineColor{0, 0, 0, 1};

  template <class D>
  static void Describe(D& d) {
    d.Field("color", &Graphic::Color);
    d.Field("raycastTarget", &Graphic::RaycastTarget);
    d.Field("material", &Graphic::Material);
    d.Field("outlineWidth", &Graphic::OutlineWidth);
    d.Field("outlineColor", &Graphic::OutlineColor);
  }

  // Multiplies Color when drawn; a button's press transition sets it.
  void SetStateTint(const engine::Color& tint) { _stateTint = tint; }
  const engine::Color& StateTint() const { return _stateTint; }
  // Color with the material's colour, the state tint and `alpha` applied.
  engine::Color DrawColor(float alpha) const;
  // OutlineColor with the alpha DrawColor(alpha) has.
  engine::Color OutlineDrawColor(float alpha) const;

  // Appends this graphic's quads for one frame.
  virtual void Populate(std::vector<UiQuad>& out, const UiDrawContext& ctx) = 0;

 protected:
  // Appends the quad covering local rect `r` with texture coordinates `uv`, colour `tint`.
  static void AddQuad(std::vector<UiQuad>& out, const UiDrawContext& ctx, const Rect& r,
                      const Rect& uv, const engine::Color& tint, TextureId texture);

 private:
  engine::Color _stateTint;
};

}  // namespace engine
