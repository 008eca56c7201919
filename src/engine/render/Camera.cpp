/*
 * Chooses the main camera and converts points between world, viewport and pixel coordinates.
 * Projection combines the view and projection matrices; the way back undoes the projection first,
 * then applies the object's rotation and position.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.h"

namespace engine {

Camera* Camera::Main() {
  Camera* fallback = nullptr;
  for (Camera* c : Live()) {
    if (c->GetObject().Tag() == "MainCamera") return c;
    // The strict comparison keeps the earlier live camera when two depths are equal.
    if (!c->TargetTexture && (!fallback || c->Depth < fallback->Depth)) fallback = c;
  }
  return fallback;
}

Vec2 Camera::PixelSize() const {
  if (TargetTexture) return Vec2(TargetTexture->Width(), TargetTexture->Height());
  return Vec2(Screen::Width(), Screen::Height());
}

float Camera::Aspect() const {
  Vec2 size = PixelSize();
  return size.y > 0 ? size.x / size.y : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // The conjugate of a unit quaternion is its inverse, so this undoes the object's position, then
  // its rotation. Scale is left out.
  return glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(Mat4(1), -t.Position());
}

Mat4 Camera::ProjectionMatrix() const {
  // Keeps the near plane above zero and the far plane beyond it, since the projection divides by
  // their difference.
  float nearPlane = std::max(NearClipPlane, 1e-4f);
  float farPlane = std::max(FarClipPlane, nearPlane + 1e-3f);
  if (Orthographic) {
    float h = OrthographicSize, w = h * Aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
  }
  return glm::perspectiveLH_NO(FieldOfView * math::Deg2Rad, Aspect(), nearPlane, farPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  Vec4 clip = ViewProjection() * Vec4(world, 1);
  float depth = (ViewMatrix() * Vec4(world, 1)).z;
  float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return Vec3((clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, depth);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec3 v = WorldToViewportPoint(world);
  Vec2 size = PixelSize();
  return Vec3(v.x * size.x, v.y * size.y, v.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  Vec2 size = PixelSize();
  Vec2 ndc(screen.x / size.x * 2 - 1, screen.y / size.y * 2 - 1);
  Vec4 nearPoint = glm::inverse(ProjectionMatrix()) * Vec4(ndc, -1, 1);
  Vec3 view = Vec3(nearPoint) / nearPoint.w;
  // A perspective point slides along its line through the eye until its depth matches: from 0.3 to
  // a `screen.z` of 3 it is scaled by 10. Orthographic lines are parallel, so only z changes.
  if (Orthographic)
    view.z = screen.z;
  else
    view *= screen.z / view.z;
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * view;
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  Vec3 from = ScreenToWorldPoint(Vec3(screen, NearClipPlane));
  Vec3 to = ScreenToWorldPoint(Vec3(screen, FarClipPlane));
  return Ray{from, glm::normalize(to - from)};
}

}  // namespace engine
