#pragma once

#include <vector>

#include "engine/render/LiveList.h"
#include "engine/render/RendererComponent.h"

namespace engine {

// A polyline drawn as a camera-facing strip (the slingshot bands, the trajectory preview).
class LineRenderer : public RendererComponent {
 public:
  enum class TextureMode { Stretch, Tile };

  float StartWidth = 0.1f;
  float EndWidth = 0.1f;
  Color StartColor;
  Color EndColor;
  // Points are world positions when set, else relative to the object's transform.
  bool UseWorldSpace = true;
  bool Loop = false;
  // Tile repeats the material's texture once per width of length (dotted lines).
  TextureMode Mode = TextureMode::Stretch;
  // A border this wide (metres, on each side) drawn behind the line in OutlineColor, faded
  // along with the line; 0 draws none.
  float OutlineWidth = 0;
  Color OutlineColor{0, 0, 0, 1};

  int PositionCount() const { return static_cast<int>(_positions.size()); }
  // Keeps the existing points; new ones start at the origin.
  void SetPositionCount(int count);
  // Out-of-range indices log and change nothing (or read the origin).
  void SetPosition(int index, const Vec3& position);
  Vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec3>& positions) { _positions = positions; }
  const std::vector<Vec3>& Positions() const { return _positions; }
  void SetWidth(float width) { StartWidth = EndWidth = width; }
  void SetColor(const Color& color) { StartColor = EndColor = color; }

  static const std::vector<LineRenderer*>& Live() {
    return detail::LiveItems(&detail::LiveRenderers::Lines);
  }

  template <class D>
  static void Describe(D& d) {
    RendererComponent::Describe(d);
    d.Field("positions", &LineRenderer::_positions);
    d.Field("startWidth", &LineRenderer::StartWidth);
    d.Field("endWidth", &LineRenderer::EndWidth);
    d.Field("startColor", &LineRenderer::StartColor);
    d.Field("endColor", &LineRenderer::EndColor);
    d.Field("useWorldSpace", &LineRenderer::UseWorldSpace);
    d.Field("loop", &LineRenderer::Loop);
    d.Field("textureMode", &LineRenderer::Mode);
    d.Field("outlineWidth", &LineRenderer::OutlineWidth);
    d.Field("outlineColor", &LineRenderer::OutlineColor);
  }

  void OnEnable() override { detail::JoinLive(&detail::LiveRenderers::Lines, this, _slot); }
  void OnDisable() override { detail::LeaveLive(&detail::LiveRenderers::Lines, _slot); }

 private:
  std::vector<Vec3> _positions;
  int _slot = -1;
};

}  // namespace engine
