/*
 * Puts colliders into the physics world and takes them out, and describes their volumes to it.
 * Awake or the first OnEnable makes the state, which then survives disabling, so enabling again
 * reuses it. A set `_state->World` means the collider is in the world, and each add or remove
 * checks it first.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  if (_state && _state->World) _state->World->Remove(*_state);
}

// With the level, so a collider first enabled in play (a ragdoll's limb) allocates nothing.
// Contacts hand out references to the collider, its object and the object's behaviours; their
// anchors are made here too.
void Collider::Awake() {
  if (!_state) _state = std::make_unique<detail::ColliderState>(*this);
  detail::PhysicsWorld::Current().Expect();
  Object& object = GetObject();
  object.Anchor();
  for (const auto& component : object.Components()) component->Anchor();
}

void Collider::OnEnable() {
  if (!_state) _state = std::make_unique<detail::ColliderState>(*this);
  if (!_state->World) detail::PhysicsWorld::Current().Add(*_state);
}

void Collider::OnDisable() {
  if (_state && _state->World) _state->World->Remove(*_state);
}

void Collider::SetTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  if (_state && _state->World) _state->World->MarkDirty(*_state);
}

Rigidbody* Collider::AttachedRigidbody() const {
  if (!_state || !_state->World) return nullptr;
  // Flushed before Body is read, so the answer reflects the world after the flush.
  _state->World->Flush();
  return _state->Body ? _state->Body->Owner : nullptr;
}

engine::Bounds Collider::Bounds() const {
  ColliderGeometry g = Geometry();
  // The subclasses leave Scale at 1, so it is filled in here; without it the comparison with Built
  // would miss a change of scale.
  g.Scale = GetTransform().LossyScale();
  // The built shape when it is current, else a throwaway one.
  detail::BuiltShape temporary;
  const btCollisionShape* shape = nullptr;
  Vec3 centre = g.Center * g.Scale;
  if (_state && _state->Shape && _state->Built == g) {
    shape = _state->Shape.get();
  } else {
    temporary = detail::BuildShape(g);
    shape = temporary.Shape.get();
  }
  const Transform& t = GetTransform();
  const Quat q = t.Rotation();
  btVector3 min, max;
  // The centre is scaled, rotated, then moved: Center (1, 0, 0) at scale 2 lies 2 units along the
  // object's turned X axis.
  shape->getAabb(detail::ToBt(t.Position() + q * centre, q), min, max);
  return engine::Bounds::FromMinMax(detail::ToVec(min), detail::ToVec(max));
}

// Fields a box does not use keep their defaults, so they never make two geometries differ.
ColliderGeometry BoxCollider::Geometry() const {
  ColliderGeometry g;
  g.Kind = ColliderGeometry::Shape::Box;
  g.Center = Center;
  g.Size = Size;
  return g;
}

ColliderGeometry SphereCollider::Geometry() const {
  ColliderGeometry g;
  g.Kind = ColliderGeometry::Shape::Sphere;
  g.Center = Center;
  g.Radius = Radius;
  return g;
}

ColliderGeometry CapsuleCollider::Geometry() const {
  ColliderGeometry g;
  g.Kind = ColliderGeometry::Shape::Capsule;
  g.Center = Center;
  g.Radius = Radius;
  g.Height = Height;
  g.Direction = Direction;
  return g;
}

}  // namespace engine
