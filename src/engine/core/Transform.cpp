/*
 * Computes world poses on demand by walking up the parent chain that Object holds; nothing is
 * cached, so a world read costs more the deeper the transform sits. World setters convert into the
 * parent's space, store the local value and then call Moved, which goes on to NoteSubtree when a
 * watched transform sits at or below this one.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/TransformWatcher.h"

namespace engine {

Transform* Transform::Parent() const {
  Object* p = _object->Parent();
  return p ? &p->GetTransform() : nullptr;
}

int Transform::ChildCount() const {
  return static_cast<int>(_object->Children().size());
}

Transform* Transform::GetChild(int index) const {
  const auto& children = _object->Children();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return &children[index]->GetTransform();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  _object->SetParent(parent ? &parent->GetObject() : nullptr, worldPositionStays);
}

Mat4 Transform::LocalToWorld() const {
  // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
  // (5,0,0), local point (1,0,0) lands at (7,0,0) in the parent's space.
  Mat4 local = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
               glm::scale(Mat4(1.0f), _localScale);
  Transform* parent = Parent();
  return parent ? parent->LocalToWorld() * local : local;
}

Vec3 Transform::Position() const {
  Transform* parent = Parent();
  return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

Quat Transform::Rotation() const {
  Transform* parent = Parent();
  return parent ? parent->Rotation() * _localRotation : _localRotation;
}

Vec3 Transform::LossyScale() const {
  Transform* parent = Parent();
  // Multiplied per axis without regard to rotation, so it is approximate when a rotated child sits
  // under an unevenly scaled parent.
  return parent ? parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const Vec3& p) {
  Transform* parent = Parent();
  _localPosition = parent ? parent->InverseTransformPoint(p) : p;
  Moved();
}

void Transform::SetRotation(const Quat& q) {
  Transform* parent = Parent();
  // The inverse cancels the parent's share, so Rotation() reads back q; normalizing keeps rounding
  // errors from piling up.
  _localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * q : q);
  Moved();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
  return Vec3(LocalToWorld() * Vec4(p, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  return Vec3(WorldToLocal() * Vec4(p, 1.0f));
}

void Transform::Rotate(const Vec3& eulerDegrees) {
  SetLocalRotation(_localRotation * math::Euler(eulerDegrees));
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
  SetRotation(math::LookRotation(worldTarget - Position(), up));
}

void Transform::NoteSubtree() {
  if (_watcher) _watcher->Note(*this);
  // Equal counts mean every watch in this subtree is on this transform itself, so no child needs a
  // visit.
  if (_watchedBelow == _watchers) return;
  for (const auto& child : _object->Children()) child->GetTransform().Moved();
}

void Transform::AddWatchedAbove(int delta) {
  for (Transform* t = this; t; t = t->Parent()) t->_watchedBelow += delta;
}

}  // namespace engine
