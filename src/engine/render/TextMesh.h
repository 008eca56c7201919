#pragma once

#include <string>
#include <vector>

#include "engine/render/LiveList.h"
#include "engine/render/RendererComponent.h"

namespace engine {

// Text standing in the world, in the object's XY plane, read from its -Z side (by a camera
// looking along +Z). A material, when set, tints it.
class TextMesh : public RendererComponent {
 public:
  enum class Anchor {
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
  enum class Alignment { Left, Center, Right };

  std::string Text;
  float Size = 1;  // World height of one line of text.
  Anchor TextAnchor = Anchor::MiddleCenter;
  Alignment TextAlignment = Alignment::Center;
  int FontPixels = 64;  // How finely the glyphs are rasterised.

  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }

  static const std::vector<TextMesh*>& Live() {
    return detail::LiveItems(&detail::LiveRenderers::Texts);
  }

  template <class D>
  static void Describe(D& d) {
    RendererComponent::Describe(d);
    d.Field("text", &TextMesh::Text);
    d.Field("size", &TextMesh::Size);
    d.Field("color", &TextMesh::_color);
    d.Field("anchor", &TextMesh::TextAnchor);
    d.Field("alignment", &TextMesh::TextAlignment);
    d.Field("fontPixels", &TextMesh::FontPixels);
  }

  void OnEnable() override { detail::JoinLive(&detail::LiveRenderers::Texts, this, _slot); }
  void OnDisable() override { detail::LeaveLive(&detail::LiveRenderers::Texts, _slot); }

 private:
  Color _color;
  int _slot = -1;
};

}  // namespace engine
