#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace detail {
class PhysicsWorld;
}

// The runtime's physics world. It applies the asset root's physics settings (when the file is
// there) and steps in the PollInput phase while automatic simulation is on.
class PhysicsModule final : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::Physics;
  explicit PhysicsModule(Runtime& runtime);
  ~PhysicsModule() override;
  PhysicsModule(const PhysicsModule&) = delete;
  PhysicsModule& operator=(const PhysicsModule&) = delete;

  detail::PhysicsWorld& World() { return *_world; }

 private:
  Runtime& _runtime;
  int _hook = 0;
  std::unique_ptr<detail::PhysicsWorld> _world;
};

class Collider;
class PhysicsSettings;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vec3 Point{0, 0, 0};
  Vec3 Normal{0, 1, 0};
  float Distance = 0;
  Ref<engine::Collider> Collider;

  // The body of the hit collider, or null when it is static.
  engine::Rigidbody* Rigidbody() const;
  // The hit body's transform, else the collider's.
  engine::Transform* Transform() const;
};

// The physics world of the current runtime's PhysicsModule. It steps only when asked: Simulate,
// or once per fixed step from the frame loop while automatic simulation is on (the default).
// Contact and trigger callbacks are delivered inside Simulate, after the bodies' poses are written
// back.
class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
  static constexpr int AllLayers = ~0;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Advances the world by `step` seconds. A step longer than two fixed steps is split
  // inside; the callbacks still come once, at the end.
  static void Simulate(float step);
  static bool AutoSimulation();
  static void SetAutoSimulation(bool on);
  // Pushes transforms that game code moved into the world now (steps and the first query
  // of a frame do it anyway).
  static void SyncTransforms();

  static Vec3 Gravity();
  static void SetGravity(const Vec3& gravity);
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static void ApplySettings(const PhysicsSettings& settings);

  // The first volume along the ray. `direction` need not be unit length.
  static std::optional<RaycastHit> Raycast(
      const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every volume along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The first volume a sphere of `radius` touches when swept along the ray.
  static std::optional<RaycastHit> SphereCast(
      const Vec3& origin, float radius, const Vec3& direction, float maxDistance = Infinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every volume touching or inside the sphere.
  static std::vector<Collider*> OverlapSphere(
      const Vec3& center, float radius, int layerMask = AllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // The layer collision matrix (symmetric; every pair collides at first).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Bits of the layers that `layer` collides with.
  static int GetLayerCollisionMask(int layer);
};

}  // namespace engine
