/*
 * Shifts and turns transforms along world or own axes; Mover scales its speed by the frame time.
 */
#include "props/Mover.h"

#include "engine/core/Time.h"

namespace props {

bool IsZero(const engine::Vec3& v) {
  // Compares the squared length, so vectors shorter than 1e-5 count as zero.
  return glm::dot(v, v) < 1e-10f;
}

void TranslateIn(engine::Transform& t, const engine::Vec3& delta, Space space) {
  t.Translate(space == Space::Self ? t.TransformDirection(delta) : delta);
}

void RotateIn(engine::Transform& t, const engine::Vec3& degrees, Space space) {
  // In world space the new turn is multiplied on the left, so it acts about the world's axes.
  if (space == Space::Self)
    t.Rotate(degrees);
  else
    t.SetRotation(engine::math::Euler(degrees) * t.Rotation());
}

void Mover::Update() {
  if (IsZero(speed)) return;
  TranslateIn(GetTransform(), speed * engine::Time::Delta(), space);
}

}  // namespace props
