/*
 * Forwards the static physics calls to the world owned by the current runtime's PhysicsModule.
 * That world is looked up again on each call, so nothing is cached here and a change of runtime
 * takes effect at once. The RaycastHit accessors work from the hit's collider reference instead.
 */
#include "engine/physics/Physics.h"

#include "engine/core/FrameProbe.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using detail::PhysicsWorld;

// The body is looked up when asked, not when the ray hit, so the answer follows later changes and
// is null once the collider is destroyed.
engine::Rigidbody* RaycastHit::Rigidbody() const {
  engine::Collider* c = Collider.Get();
  return c ? c->AttachedRigidbody() : nullptr;
}

engine::Transform* RaycastHit::Transform() const {
  // The body comes first because a collider may sit on a child object; the caller then gets the
  // transform that the simulation moves.
  if (engine::Rigidbody* body = Rigidbody()) return &body->GetTransform();
  engine::Collider* c = Collider.Get();
  return c ? &c->GetTransform() : nullptr;
}

void Physics::Simulate(float step) {
  FrameProbe probe(ProbePoint::PhysicsStep);
  // AutoStep calls the world's Simulate directly, so automatic steps do not pass through here.
  PhysicsWorld::Current().Simulate(step);
}
bool Physics::AutoSimulation() {
  return PhysicsWorld::Current().AutoSimulation();
}
void Physics::SetAutoSimulation(bool on) {
  // While this is off, AutoStep zeroes its accumulated time, so switching it on again does not
  // replay the pause.
  PhysicsWorld::Current().SetAutoSimulation(on);
}
void Physics::SyncTransforms() {
  PhysicsWorld::Current().SyncTransforms();
}

Vec3 Physics::Gravity() {
  return PhysicsWorld::Current().Gravity();
}
void Physics::SetGravity(const Vec3& gravity) {
  PhysicsWorld::Current().SetGravity(gravity);
}
bool Physics::QueriesHitTriggers() {
  return PhysicsWorld::Current().QueriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
  PhysicsWorld::Current().SetQueriesHitTriggers(hit);
}
void Physics::ApplySettings(const PhysicsSettings& settings) {
  // Replaces the whole layer matrix, dropping earlier IgnoreLayerCollision changes, and sets
  // gravity too.
  PhysicsWorld::Current().ApplySettings(settings);
}

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction,
                                           float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::SphereCast(const Vec3& origin, float radius,
                                              const Vec3& direction, float maxDistance,
                                              int layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().SphereCast(origin, radius, direction, maxDistance, layerMask,
                                            triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  return PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  PhysicsWorld::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  // A set bit means the layers collide, hence the negation. After ignoring 8 and 9, bit 9 of mask
  // 8 is 0 and this returns true. Both indices wrap at 32, so layer 33 reads as 1.
  return !((PhysicsWorld::Current().CollisionMask(layerA) >> (layerB & 31)) & 1);
}

int Physics::GetLayerCollisionMask(int layer) {
  return PhysicsWorld::Current().CollisionMask(layer);
}

}  // namespace engine
