#pragma once

// The Bullet world behind engine::Physics and the per-component state it keeps. Physics
// internals only: game code uses Physics.h and the components.
//
// Index: [Section] State of components, [Section] World.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TransformWatcher.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBodyPool.h"

namespace engine {
class Behaviour;
class CharacterJoint;
class Object;
class PhysicsSettings;
}  // namespace engine

namespace engine::detail {

// [Section] State of components

// What the user pointer of a Bullet collision object leads to.
struct PhysicsEntry {
  enum class Kind : std::uint8_t { Body, Collider };
  explicit PhysicsEntry(Kind kind) : EntryKind(kind) {}
  Kind EntryKind;
};

// The world pose last written to or read from a transform, to notice game code moving it.
struct PoseCache {
  Vec3 Position{0, 0, 0};
  Quat Rotation{1, 0, 0, 0};
  bool Matches(const Vec3& p, const Quat& q) const { return p == Position && q == Rotation; }
  void Set(const Vec3& p, const Quat& q) {
    Position = p;
    Rotation = q;
  }
};

struct BodyState;

struct ColliderState final : PhysicsEntry {
  explicit ColliderState(Collider& owner) : PhysicsEntry(Kind::Collider), Owner(&owner) {}
  Collider* Owner;
  PhysicsWorld* World = nullptr;
  int Slot = -1;
  std::unique_ptr<btCollisionShape> Shape;
  ColliderGeometry Built{};
  float Volume = 0;
  Vec3 ScaledCenter{0, 0, 0};
  // The body it moves with: as part of the body's shape when Solid, else as a trigger object
  // placed from the transform every step.
  BodyState* Body = nullptr;
  bool Solid = false;
  // Its own collision object when it is not part of a body's shape (static or trigger).
  std::unique_ptr<btCollisionObject> Standalone;
  bool StandaloneInWorld = false;
  bool Dirty = false;
  Object* Parent = nullptr;
  int Layer = 0;
  PoseCache Pose;
};

struct BodyState final : PhysicsEntry {
  explicit BodyState(Rigidbody& owner);
  // What the write-back reads after every step comes first, within 64 bytes.
  int Depth = 0;
  // The owner's transform, at hand for the write-back without a visit to the owner.
  Transform* Place;
  Vec3 Com{0, 0, 0};  // Centre of mass in the object's frame.
  PoseCache Pose;
  bool HasFollowers = false;  // Followers is not empty.
  Rigidbody* Owner;
  PhysicsWorld* World = nullptr;
  int Slot = -1;
  int Id = 0;
  PooledBody Bt;
  std::unique_ptr<btCompoundShape> Compound;
  std::unique_ptr<btCompoundShape> Empty;  // The shape of a body without solid colliders.
  std::vector<ColliderState*> Parts;       // Solid colliders making up its shape.
  std::vector<ColliderState*> Followers;   // Its trigger colliders.
  Vec3 UnitInertia{1, 1, 1};               // Diagonal inertia for a mass of 1.
  int ComVersion = 0;
  bool Queued = false;
  bool InWorld = false;
  Object* Parent = nullptr;
  int Layer = 0;
};

struct JointState {
  explicit JointState(CharacterJoint& owner) : Owner(&owner) {}
  CharacterJoint* Owner;
  PhysicsWorld* World = nullptr;
  int Slot = -1;
  std::unique_ptr<btGeneric6DofSpring2Constraint> Bt;
  BodyState* A = nullptr;
  BodyState* B = nullptr;
  int VersionA = -1;
  int VersionB = -1;
  bool Dirty = true;
  bool Captured = false;
  // Joint frames in each body object's frame (B's in world space when there is no B).
  Vec3 AnchorA{0, 0, 0};
  Quat BasisA{1, 0, 0, 0};
  Vec3 AnchorB{0, 0, 0};
  Quat BasisB{1, 0, 0, 0};
};

// A contact or trigger entry noticed during a step, delivered after it.
struct PendingContact {
  bool Trigger = false;
  Collider* A = nullptr;
  Collider* B = nullptr;
  Vec3 Point{0, 0, 0};
  Vec3 NormalOnB{0, 1, 0};  // Points from B towards A.
  float Separation = 0;
  Vec3 RelativeVelocity{0, 0, 0};  // A's velocity minus B's.
};

// The same after the step, held through handles: callbacks may destroy anything.
struct ContactEvent {
  bool Trigger;
  Ref<Collider> A, B;
  Ref<Rigidbody> BodyA, BodyB;
  Vec3 Point, NormalOnB, RelativeVelocity;
  float Separation;
};

// [Section] World

// Layer filter plus the rules of who may touch whom: two static volumes never; two volumes
// that are each static or kinematic only when one is a trigger; never two parts of one body.
// Layer filter plus the rules of who may touch whom: two static volumes never; two volumes
// that are each static or kinematic only when one is a trigger; never two parts of one body.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Bullet's world, with its motion-state pass replaced by our write-back: its own pass walks
// the awake bodies anyway, so ours costs nothing for the bodies at rest.
class SteppedWorld final : public btDiscreteDynamicsWorld {
 public:
  SteppedWorld(PhysicsWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
               btConstraintSolver* solver, btCollisionConfiguration* config)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), _owner(owner) {}
  void synchronizeMotionStates() override;

 private:
  PhysicsWorld& _owner;
};

class PhysicsWorld {
 public:
  static constexpr size_t kReservedContacts = 256;
  static constexpr int kReservedNodes = 128;

  // The world of the current runtime's PhysicsModule.
  static PhysicsWorld& Current();

  // With settings, applies the asset root's physics settings when the file is there.
  explicit PhysicsWorld(bool withSettings);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // A collider was made (enabled or not): the lists that hold colliders make room for it.
  void Expect();
  void Add(ColliderState& c);
  void Remove(ColliderState& c);
  void MarkDirty(ColliderState& c);
  void Add(BodyState& b);
  void Remove(BodyState& b);
  void Add(JointState& j);
  void Remove(JointState& j);
  void MarkDirty(JointState& j);

  // Carries out pending additions, removals and rebuilds.
  void Flush();
  btRigidBody* Built(BodyState& b);
  // Applies the Rigidbody's authored settings to its built body.
  void ApplyConfig(BodyState& b);
  void SetKinematic(BodyState& b);
  // Moves a dynamic body to its transform's pose at once.
  void Teleport(BodyState& b);

  void Simulate(float step);
  // The frame's fixed steps, while automatic simulation is on.
  void AutoStep();
  void SyncTransforms();
  bool AutoSimulation() const { return _autoSimulation; }
  void SetAutoSimulation(bool on) { _autoSimulation = on; }

  Vec3 Gravity() const { return _gravity; }
  void SetGravity(const Vec3& gravity);
  bool QueriesHitTriggers() const { return _queriesHitTriggers; }
  void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
  void ApplySettings(const PhysicsSettings& settings);

  void IgnoreLayerCollision(int a, int b, bool ignore);
  int CollisionMask(int layer) const { return _masks[layer & 31]; }

  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    int layerMask, QueryTriggerInteraction triggers);
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                     int layerMask, QueryTriggerInteraction triggers);
  std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                       float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask,
                                       QueryTriggerInteraction triggers);

  // Called by Bullet (through global hooks set only while this world steps).
  void RecordContact(const btPersistentManifold& manifold);
  void RecordEnded(const btPersistentManifold& manifold);
  // The collider behind a collision object (and child shape index, for compound bodies).
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

  // Poses of the bodies Bullet moved back to their transforms, at the end of each Bullet step.
  void WriteBack();

  float FixedStep() const;
  btDiscreteDynamicsWorld& Bullet() { return *_world; }

 private:
  // Structure (WorldStructure.cpp).
  void Resolve(ColliderState& c);
  void Detach(ColliderState& c);
  void PlaceStandalone(ColliderState& c);
  void AddStandalone(ColliderState& c);
  void RemoveStandalone(ColliderState& c);
  void Queue(BodyState& b);
  void Rebuild(BodyState& b);
  btCompoundShape& EmptiedCompound(BodyState& b, int parts);
  void AddBody(BodyState& b);
  void RemoveBody(BodyState& b);
  void MarkSubtree(Object& root);
  BodyState* FindBody(Object& object) const;
  bool RebuildShape(ColliderState& c, const ColliderGeometry& geometry);
  void UpdateJoints();
  void BuildJoint(JointState& j);
  void DropJoint(JointState& j);
  void RefilterAll();
  // Notes the touching pairs of `object` (of every object when null) in _quiet; `clear` also
  // drops their contact points, which a changed shape makes stale.
  void QuietPairs(const btCollisionObject* object, bool clear);
  // Stepping (WorldSync.cpp).
  void SyncColliders();
  void SyncCollider(ColliderState& c);
  void SyncBodies();
  void SyncBody(BodyState& b);
  void WriteBody(BodyState& b);
  void Deliver();
  void PrepareQuery();

  std::unique_ptr<btDefaultCollisionConfiguration> _config;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btDbvtBroadphase> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<SteppedWorld> _world;
  PairFilter _filter;
  RigidBodyPool _bodyPool;

  size_t _expected = 0;  // Colliders made so far, enabled or not.
  std::vector<ColliderState*> _colliders;
  std::vector<BodyState*> _bodies;
  std::vector<JointState*> _joints;
  // Transforms of our colliders and bodies written since the last sync, by anyone but the
  // write-back: the sync visits these alone.
  TransformWatcher _moves;
  std::vector<ColliderState*> _dirtyColliders;
  std::vector<BodyState*> _dirtyBodies;
  // Moved bodies below another object, written back after the roots, parents first.
  std::vector<BodyState*> _writes;
  // Per place in Bullet's body list: awake after the last step.
  std::vector<std::uint8_t> _wasAwake;
  bool _bodiesReordered = true;
  std::vector<std::unique_ptr<btCollisionShape>> _retired;  // Freed after bodies rebuild.
  // A rebuilt body's solid parts in its own frame; kept, since shrinking or growing bodies
  // rebuild every frame.
  struct BodyPart {
    btCollisionShape* Shape;
    Vec3 Position;
    Quat Rotation;
  };
  std::vector<BodyPart> _parts;
  std::vector<PendingContact> _pending;
  // Pairs that were touching when one side re-entered the world or changed shape; their
  // contact beginning again in the next step is not news.
  std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> _quiet;
  // Manifolds that lost their last point during this step. Some pairs (two spheres) clear
  // and refill their manifold every step; a refill of the same manifold is no new contact.
  struct Ended {
    const btPersistentManifold* Manifold;
    const btCollisionObject* A;
    const btCollisionObject* B;
  };
  std::vector<Ended> _ended;
  // Kept between steps so steady contact traffic does not allocate; Simulate never nests.
  std::vector<ContactEvent> _events;
  std::vector<Ref<Behaviour>> _receivers;
  bool _jointsDirty = false;
  bool _filtersDirty = false;
  bool _flushing = false;
  bool _stepping = false;
  int _nextBodyId = 1;
  std::int64_t _syncedFrame = -1;

  Vec3 _gravity{0, -9.81f, 0};
  bool _autoSimulation = true;
  bool _queriesHitTriggers = true;
  float _friction = 0.6f;
  float _bounciness = 0.0f;
  float _sleepLinear = 0.2f;
  float _sleepAngular = 0.25f;
  float _accumulator = 0;
  std::array<int, 32> _masks{};
};

}  // namespace engine::detail
