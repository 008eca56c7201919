// Ray casts, sphere casts and overlaps against the world.
#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::detail {

namespace {

// Longest ray Bullet is given; "infinite" rays stop here.
constexpr float kMaxRayLength = 1e5f;
// How far apart two volumes may be and still count as touching for an overlap query.
constexpr float kTouching = 1e-3f;

// With UseGlobal the world's setting decides; any value besides these two leaves triggers out.
bool HitsTriggers(QueryTriggerInteraction triggers, bool global) {
  return triggers == QueryTriggerInteraction::Collide ||
         (triggers == QueryTriggerInteraction::UseGlobal && global);
}

// Two-stage filter shared by the callbacks below: Broad drops whole Bullet objects before the
// costlier shape test, Accept then judges the single collider that was hit.
struct QueryFilter {
  int Mask;
  bool Triggers;

  bool Broad(const btBroadphaseProxy* proxy) const {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // An object without a user pointer leads to no collider: ColliderOf would return null for it.
    if (!object->getUserPointer()) return false;
    return Triggers || !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  // Parts of one body may sit on different layers, so layers are checked per collider.
  bool Accept(const Collider* c) const {
    // The & 31 keeps the shift in range for an int. Layer 3 with mask 8 gives 8 >> 3 = 1 and
    // passes; mask 4 gives 0.
    return c && ((Mask >> (c->GetObject().Layer() & 31)) & 1);
  }
  // The collider a query result names (a child shape of a compound body has its own), or null
  // when the filter rejects it.
  Collider* Hit(const btCollisionObject* object,
                const btCollisionWorld::LocalShapeInfo* shape) const {
    // For a compound shape Bullet puts the child index in m_triangleIndex. With no shape info, -1
    // still resolves a standalone collider but yields null for a compound.
    Collider* c = PhysicsWorld::ColliderOf(object, shape ? shape->m_triangleIndex : -1);
    return Accept(c) ? c : nullptr;
  }
};

// Keeps the nearest accepted hit. Bullet reports only hits no farther than m_closestHitFraction,
// so each accepted one replaces the last.
struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& from, const btVector3& to, QueryFilter filter)
      : ClosestRayResultCallback(from, to), Filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Filter.Broad(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    Collider* c = Filter.Hit(r.m_collisionObject, r.m_localShapeInfo);
    // Returning the fraction unchanged leaves the ray unclipped, so a rejected collider does not
    // hide what lies behind it.
    if (!c) return m_closestHitFraction;
    Hit = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
  QueryFilter Filter;
  Collider* Hit = nullptr;
};

// Collects every accepted hit. m_closestHitFraction stays at its initial 1, so no hit shortens the
// ray and farther ones are still reported, in no distance order.
struct AllRay final : btCollisionWorld::RayResultCallback {
  AllRay(const btVector3& from, const btVector3& to, QueryFilter filter)
      : From(from), To(to), Filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Filter.Broad(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    Collider* c = Filter.Hit(r.m_collisionObject, r.m_localShapeInfo);
    if (!c) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    btVector3 normal =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    Hits.push_back({c, r.m_hitFraction, ToVec(normal.normalized())});
    return m_closestHitFraction;
  }
  struct Hit {
    Collider* Target;
    float Fraction;
    Vec3 Normal;
  };
  btVector3 From, To;
  QueryFilter Filter;
  std::vector<Hit> Hits;
};

// The sweep counterpart of ClosestRay: a rejected collider leaves the fraction alone, and the base
// class records point and normal for an accepted one.
struct ClosestSweep final : btCollisionWorld::ClosestConvexResultCallback {
  ClosestSweep(const btVector3& from, const btVector3& to, QueryFilter filter)
      : ClosestConvexResultCallback(from, to), Filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Filter.Broad(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    Collider* c = Filter.Hit(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (!c) return m_closestHitFraction;
    Hit = c;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
  QueryFilter Filter;
  Collider* Hit = nullptr;
};

// Gathers each accepted collider once, however many contact points Bullet reports for it.
struct Overlap final : btCollisionWorld::ContactResultCallback {
  Overlap(const btCollisionObject& query, QueryFilter filter) : Query(&query), Filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Filter.Broad(proxy); }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet can also report pairs that are near but apart, with a positive distance: 0.0005
    // counts as touching, 0.002 does not. Penetration is negative and passes.
    if (point.getDistance() > kTouching) return 0;
    const btCollisionObjectWrapper* other = a->getCollisionObject() == Query ? b : a;
    // The wrapper carries the child shape of a compound body, whose user pointer is its own.
    auto* state = static_cast<const ColliderState*>(other->getCollisionShape()->getUserPointer());
    Collider* c = state ? state->Owner : nullptr;
    if (Filter.Accept(c) && std::find(Found.begin(), Found.end(), c) == Found.end())
      Found.push_back(c);
    return 0;
  }
  const btCollisionObject* Query;
  QueryFilter Filter;
  std::vector<Collider*> Found;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers) {
  const float length = glm::length(direction);
  const float distance = std::min(maxDistance, kMaxRayLength);
  // Written as negated comparisons so that NaN is refused along with a zero direction or a
  // distance of zero or less.
  if (!(length > 1e-12f) || !(distance > 0)) return std::nullopt;
  // Must come before the test: it flushes pending world changes and, if this frame has not been
  // synced yet, brings in the moved transforms too.
  PrepareQuery();
  const Vec3 dir = direction / length;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * distance);
  const bool hitTriggers = HitsTriggers(triggers, _queriesHitTriggers);
  ClosestRay ray(from, to, {layerMask, hitTriggers});
  _world->rayTest(from, to, ray);
  if (!ray.Hit || !ray.hasHit()) return std::nullopt;
  // The fraction runs along the clamped ray, so it is scaled by distance, not by maxDistance: 0.25
  // of a 40 unit ray is 10.
  return RaycastHit{ToVec(ray.m_hitPointWorld), ToVec(ray.m_hitNormalWorld.normalized()),
                    ray.m_closestHitFraction * distance, ray.Hit};
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  const float length = glm::length(direction);
  const float distance = std::min(maxDistance, kMaxRayLength);
  if (!(length > 1e-12f) || !(distance > 0)) return out;
  PrepareQuery();
  const Vec3 dir = direction / length;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * distance);
  const bool hitTriggers = HitsTriggers(triggers, _queriesHitTriggers);
  AllRay ray(from, to, {layerMask, hitTriggers});
  _world->rayTest(from, to, ray);
  out.reserve(ray.Hits.size());
  for (const AllRay::Hit& h : ray.Hits)
    out.push_back(
        {origin + dir * (h.Fraction * distance), h.Normal, h.Fraction * distance, h.Target});
  // Hits arrive in the order Bullet visits objects, so they are sorted nearest first; equal
  // distances keep that order.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.Distance < b.Distance;
  });
  return out;
}

// Sweeps a sphere's centre along the ray. Distance is how far the centre travels, while the point
// lies on the surface hit: radius 0.5 towards a flat wall 10 away gives a distance near 9.5 and a
// point near 10.
std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vec3& origin, float radius,
                                                   const Vec3& direction, float maxDistance,
                                                   int layerMask,
                                                   QueryTriggerInteraction triggers) {
  const float length = glm::length(direction);
  const float distance = std::min(maxDistance, kMaxRayLength);
  if (!(length > 1e-12f) || !(distance > 0) || !(radius > 0)) return std::nullopt;
  PrepareQuery();
  const Vec3 dir = direction / length;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * distance);
  const bool hitTriggers = HitsTriggers(triggers, _queriesHitTriggers);
  btSphereShape sphere(radius);
  ClosestSweep sweep(from, to, {layerMask, hitTriggers});
  btTransform start, end;
  // A default btTransform is uninitialised, so the rotation must be set before the origin is
  // filled in.
  start.setIdentity();
  end.setIdentity();
  start.setOrigin(from);
  end.setOrigin(to);
  _world->convexSweepTest(&sphere, start, end, sweep);
  if (!sweep.Hit || !sweep.hasHit()) return std::nullopt;
  return RaycastHit{ToVec(sweep.m_hitPointWorld), ToVec(sweep.m_hitNormalWorld.normalized()),
                    sweep.m_closestHitFraction * distance, sweep.Hit};
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
  if (!(radius > 0)) return {};
  PrepareQuery();
  const bool hitTriggers = HitsTriggers(triggers, _queriesHitTriggers);
  btSphereShape sphere(radius);
  // A temporary object that never joins the world, so nothing has to be removed afterwards. It
  // only borrows the sphere, which must outlive the test.
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  btTransform at;
  at.setIdentity();
  at.setOrigin(ToBt(center));
  query.setWorldTransform(at);
  Overlap overlap(query, {layerMask, hitTriggers});
  _world->contactTest(&query, overlap);
  // A member is not moved implicitly on return; without std::move the list would be copied.
  return std::move(overlap.Found);
}

}  // namespace engine::detail
