#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Object;
class TransformWatcher;

// Position, rotation and scale of an object relative to its parent's transform.
// The hierarchy itself (who owns whom) lives in Object; Transform reads it from there.
// Every write tells the watcher of this transform and of any watched one below it, so a
// subsystem that mirrors poses (physics) visits only what moved.
class Transform {
 public:
  explicit Transform(Object& owner) : _object(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& GetObject() const { return *_object; }
  Transform* Parent() const;
  int ChildCount() const;
  Transform* GetChild(int index) const;
  // Reparents the owning object; keeps the world pose when worldPositionStays.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  const Vec3& LocalPosition() const { return _localPosition; }
  const Quat& LocalRotation() const { return _localRotation; }
  const Vec3& LocalScale() const { return _localScale; }
  void SetLocalPosition(const Vec3& p) {
    _localPosition = p;
    Moved();
  }
  void SetLocalRotation(const Quat& q) {
    _localRotation = glm::normalize(q);
    Moved();
  }
  void SetLocalScale(const Vec3& s) {
    _localScale = s;
    Moved();
  }
  Vec3 LocalEulerAngles() const { return math::EulerAngles(_localRotation); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 LossyScale() const;
  Vec3 EulerAngles() const { return math::EulerAngles(Rotation()); }
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 Forward() const { return Rotation() * math::Forward; }
  Vec3 Up() const { return Rotation() * math::Up; }
  Vec3 Right() const { return Rotation() * math::Right; }

  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }

  void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  void Rotate(const Vec3& eulerDegrees);  // In local space, like turning the object itself.
  void LookAt(const Vec3& worldTarget, const Vec3& up = math::Up);

  // Tells the watchers at and below this transform that its world pose changed (a write, a
  // new parent) or something else they mirror did (the object's layer).
  void Moved() {
    if (_watchedBelow > 0) NoteSubtree();
  }

 private:
  friend class TransformWatcher;
  friend class Object;

  void NoteSubtree();
  // Adds to the count of watched transforms below and at each ancestor.
  void AddWatchedAbove(int delta);

  Object* _object;
  TransformWatcher* _watcher = nullptr;
  // Components of the watcher that watch this transform.
  int _watchers = 0;
  // Watched transforms in this subtree, itself included: writes below no watcher cost a test.
  int _watchedBelow = 0;
  // Position in the watcher's list of moved transforms, or -1.
  int _movedSlot = -1;
  Vec3 _localPosition{0, 0, 0};
  Quat _localRotation{1, 0, 0, 0};
  Vec3 _localScale{1, 1, 1};
};

}  // namespace engine
