#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/LiveList.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// A perspective (or orthographic) view of the layers in its culling mask, into the window or
// a render texture. It looks along its object's forward (+Z) with +Y up, as the world does.
class Camera : public Behaviour {
 public:
  enum class Clear { SolidColor, DepthOnly, Nothing };

  Color BackgroundColor{0.19f, 0.30f, 0.47f, 1};
  Clear ClearFlags = Clear::SolidColor;
  float FieldOfView = 60;  // Vertical, degrees.
  float NearClipPlane = 0.3f;
  float FarClipPlane = 1000;
  bool Orthographic = false;
  float OrthographicSize = 5;  // Half the view's height in metres.
  // Cameras draw in increasing depth; those with a target texture before the window's.
  float Depth = 0;
  int CullingMask = -1;  // Bit per layer.
  std::shared_ptr<RenderTexture> TargetTexture;

  // The enabled camera tagged "MainCamera"; failing that, the window camera of lowest depth.
  static Camera* Main();
  static const std::vector<Camera*>& Live() {
    return detail::LiveItems(&detail::LiveRenderers::Cameras);
  }

  bool SeesLayer(int layer) const { return (CullingMask >> (layer & 31)) & 1; }
  // Target size in pixels: the render texture's, else the screen's.
  Vec2 PixelSize() const;
  float Aspect() const;

  // World to camera space (left-handed, looking along +Z).
  Mat4 ViewMatrix() const;
  // Camera space to OpenGL clip space: -1..1 on every axis, depth growing away from the eye.
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

  // Pixels from the bottom-left; z is the distance in front of the camera along its forward.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // The inverse: `screen.z` is that distance.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  // From the near plane through the pixel.
  Ray ScreenPointToRay(const Vec2& screen) const;
  // 0..1 across the view, z as for screen points.
  Vec3 WorldToViewportPoint(const Vec3& world) const;

  template <class D>
  static void Describe(D& d) {
    d.Field("backgroundColor", &Camera::BackgroundColor);
    d.Field("clearFlags", &Camera::ClearFlags);
    d.Field("fieldOfView", &Camera::FieldOfView);
    d.Field("nearClipPlane", &Camera::NearClipPlane);
    d.Field("farClipPlane", &Camera::FarClipPlane);
    d.Field("orthographic", &Camera::Orthographic);
    d.Field("orthographicSize", &Camera::OrthographicSize);
    d.Field("depth", &Camera::Depth);
    d.Field("cullingMask", &Camera::CullingMask);
    d.Field("targetTexture", &Camera::TargetTexture);
  }

  void OnEnable() override { detail::JoinLive(&detail::LiveRenderers::Cameras, this, _slot); }
  void OnDisable() override { detail::LeaveLive(&detail::LiveRenderers::Cameras, _slot); }

 private:
  int _slot = -1;
};

// A directional light: it shines along its object's forward. The renderer uses the first
// enabled one; with none, a soft default light from above keeps lit meshes readable.
class Light : public Behaviour {
 public:
  float Intensity = 1;
  // How much of its light a shadow takes away (0 none, 1 all but the ambient light).
  float ShadowStrength = 0.6f;
  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }

  static Light* First() {
    const auto& lights = detail::LiveItems(&detail::LiveRenderers::Lights);
    return lights.empty() ? nullptr : lights.front();
  }

  template <class D>
  static void Describe(D& d) {
    d.Field("color", &Light::_color);
    d.Field("intensity", &Light::Intensity);
    d.Field("shadowStrength", &Light::ShadowStrength);
  }

  void OnEnable() override { detail::JoinLive(&detail::LiveRenderers::Lights, this, _slot); }
  void OnDisable() override { detail::LeaveLive(&detail::LiveRenderers::Lights, _slot); }

 private:
  Color _color{1, 0.96f, 0.9f, 1};
  int _slot = -1;
};

// Scene-wide lighting terms.
struct RenderSettings {
  static constexpr Color AmbientLight{0.45f, 0.45f, 0.5f, 1};
};

}  // namespace engine
