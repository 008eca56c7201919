// Index: [Section] Registration, [Section] Settings and layers.

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

namespace {

// Frames that fall behind by more than this many fixed steps drop the rest.
constexpr int kMaxAutoSteps = 8;

template <class T>
void SwapRemove(std::vector<T*>& list, T& item, int& slot) {
  if (slot < 0 || slot >= static_cast<int>(list.size()) || list[slot] != &item) return;
  list[slot] = list.back();
  list[slot]->Slot = slot;
  list.pop_back();
  slot = -1;
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
      !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
  auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
  if (oa->getUserIndex() != 0 && oa->getUserIndex() == ob->getUserIndex()) return false;
  const int fa = oa->getCollisionFlags();
  const int fb = ob->getCollisionFlags();
  if (fa & fb & btCollisionObject::CF_STATIC_OBJECT) return false;
  constexpr int fixed =
      btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;
  const bool trigger = ((fa | fb) & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
  return trigger || !((fa & fixed) && (fb & fixed));
}

PhysicsWorld& PhysicsWorld::Current() {
  return Runtime::Current<PhysicsModule>().World();
}

void PhysicsWorld::AutoStep() {
  if (!_autoSimulation) {
    _accumulator = 0;
    return;
  }
  const float step = Time::FixedDelta();
  if (!(step > 0)) return;
  _accumulator += Time::Delta();
  int steps = 0;
  for (; _accumulator >= step && steps < kMaxAutoSteps; ++steps) {
    Simulate(step);
    _accumulator -= step;
  }
  if (steps == kMaxAutoSteps) _accumulator = 0;
}

PhysicsWorld::PhysicsWorld(bool withSettings)
    : _config(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_config.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<SteppedWorld>(*this, _dispatcher.get(), _broadphase.get(),
                                            _solver.get(), _config.get())) {
  _world->getPairCache()->setOverlapFilterCallback(&_filter);
  // Bullet would refresh the bounds of every object each step, sleeping and static ones too;
  // it refreshes those it moves, and the sync refreshes those that game code moves.
  _world->setForceUpdateAllAabbs(false);
  _world->setGravity(ToBt(_gravity));
  _world->getSolverInfo().m_numIterations = 6;
  // With one friction direction a resting contact is free to slide along the other one, and
  // stacked blocks creep sideways until the tower falls.
  _world->getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
  _masks.fill(~0);
  // A body that falls asleep or wakes moves its broadphase leaf to the other tree; the nodes
  // for such moves come from the pool, where the first ones wait already.
  BulletBlocks().Reserve(sizeof(btDbvtNode), kReservedNodes);
  // Contacts a busy step may report, kept from the start so a pile-up allocates nothing.
  _pending.reserve(kReservedContacts);
  _ended.reserve(kReservedContacts);
  _events.reserve(kReservedContacts);
  _quiet.reserve(kReservedContacts);

  std::error_code error;
  if (withSettings &&
      std::filesystem::exists(AssetDatabase::PathOf(PhysicsSettings::DefaultKey), error))
    if (auto settings = AssetDatabase::Load<PhysicsSettings>(PhysicsSettings::DefaultKey))
      ApplySettings(*settings);
}

PhysicsWorld::~PhysicsWorld() {
  for (JointState* j : _joints) {
    DropJoint(*j);
    j->World = nullptr;
    j->Slot = -1;
  }
  for (ColliderState* c : _colliders) {
    RemoveStandalone(*c);
    c->World = nullptr;
    c->Slot = -1;
    c->Body = nullptr;
    c->Solid = false;
    c->Dirty = false;
  }
  for (BodyState* b : _bodies) {
    RemoveBody(*b);
    b->Bt.reset();
    b->World = nullptr;
    b->Slot = -1;
    b->Parts.clear();
    b->Followers.clear();
    b->HasFollowers = false;
    b->Queued = false;
  }
  _world.reset();
}

}  // namespace engine::detail

namespace engine {

PhysicsModule::PhysicsModule(Runtime& runtime)
    : _runtime(runtime),
      _world(std::make_unique<detail::PhysicsWorld>(runtime.Find<AssetCache>() != nullptr)) {
  _hook = runtime.AddHook(Runtime::Phase::PollInput, HookOrder::PhysicsStep,
                          [world = _world.get()] { world->AutoStep(); });
}

PhysicsModule::~PhysicsModule() {
  _runtime.RemoveHook(_hook);
}

}  // namespace engine

namespace engine::detail {

// [Section] Registration

namespace {

template <class V>
void MakeRoom(V& list, size_t count) {
  if (list.capacity() < count) list.reserve(std::max(count, list.capacity() * 2));
}

size_t CountColliders(const Object& root) {
  size_t count = 0;
  for (const auto& component : root.Components())
    count += dynamic_cast<const Collider*>(component.get()) != nullptr;
  for (const auto& child : root.Children()) count += CountColliders(*child);
  return count;
}

}  // namespace

void PhysicsWorld::Expect() {
  const size_t count = ++_expected;
  MakeRoom(_colliders, count);
  MakeRoom(_dirtyColliders, count);
  MakeRoom(_retired, count);
  MakeRoom(_parts, count);
  _moves.Reserve(count * 2);
}

void PhysicsWorld::Add(ColliderState& c) {
  c.World = this;
  c.Slot = static_cast<int>(_colliders.size());
  _colliders.push_back(&c);
  _moves.Watch(c.Owner->GetTransform());
  MarkDirty(c);
}

void PhysicsWorld::Remove(ColliderState& c) {
  Detach(c);
  RemoveStandalone(c);
  if (c.Dirty) Erase(_dirtyColliders, &c);
  c.Dirty = false;
  SwapRemove(_colliders, c, c.Slot);
  _moves.Unwatch(c.Owner->GetTransform());
  c.World = nullptr;
}

void PhysicsWorld::MarkDirty(ColliderState& c) {
  if (c.Dirty) return;
  c.Dirty = true;
  _dirtyColliders.push_back(&c);
}

void PhysicsWorld::Add(BodyState& b) {
  // Its colliders, switched off ones too (a ragdoll's limbs), may all join it in play.
  const size_t colliders = CountColliders(b.Owner->GetObject());
  b.Parts.reserve(colliders);
  b.Followers.reserve(colliders);
  b.World = this;
  b.Slot = static_cast<int>(_bodies.size());
  b.Id = _nextBodyId++;
  _bodies.push_back(&b);
  MakeRoom(_wasAwake, _bodies.size());
  MakeRoom(_writes, _bodies.size());
  _moves.Watch(b.Owner->GetTransform());
  Queue(b);
  // Colliders below it may have belonged to no body or to one further up.
  MarkSubtree(b.Owner->GetObject());
}

void PhysicsWorld::Remove(BodyState& b) {
  for (JointState* j : _joints)
    if (j->A == &b || j->B == &b) {
      DropJoint(*j);
      _jointsDirty = true;
    }
  for (ColliderState* c : b.Parts) {
    c->Body = nullptr;
    c->Solid = false;
    // The body's shape may still point at it until the body is gone.
    if (c->Shape) _retired.push_back(std::move(c->Shape));
    MarkDirty(*c);
  }
  for (ColliderState* c : b.Followers) {
    c->Body = nullptr;
    MarkDirty(*c);
  }
  b.Parts.clear();
  b.Followers.clear();
  b.HasFollowers = false;
  RemoveBody(b);
  b.Bt.reset();
  b.Compound.reset();
  if (b.Queued) Erase(_dirtyBodies, &b);
  b.Queued = false;
  SwapRemove(_bodies, b, b.Slot);
  _moves.Unwatch(b.Owner->GetTransform());
  b.World = nullptr;
}

void PhysicsWorld::Add(JointState& j) {
  j.World = this;
  j.Slot = static_cast<int>(_joints.size());
  _joints.push_back(&j);
  MarkDirty(j);
}

void PhysicsWorld::Remove(JointState& j) {
  DropJoint(j);
  SwapRemove(_joints, j, j.Slot);
  j.World = nullptr;
}

void PhysicsWorld::MarkDirty(JointState& j) {
  j.Dirty = true;
  j.Captured = false;
  _jointsDirty = true;
}

// [Section] Settings and layers

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  _gravity = gravity;
  _world->setGravity(ToBt(gravity));
  // Bullet only updates awake bodies; sleeping ones would wake with the old gravity.
  for (BodyState* b : _bodies)
    if (b->Bt) ApplyConfig(*b);
}

void PhysicsWorld::ApplySettings(const PhysicsSettings& s) {
  _world->getSolverInfo().m_numIterations = std::max(1, s.DefaultSolverIterations);
  _friction = s.DefaultFriction;
  _bounciness = s.DefaultBounciness;
  _sleepLinear = s.SleepLinearVelocity;
  _sleepAngular = s.SleepAngularVelocity;
  _queriesHitTriggers = s.QueriesHitTriggers;
  _masks = s.CollisionMasks();
  _filtersDirty = true;
  SetGravity(s.Gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("Physics.IgnoreLayerCollision: layers " + std::to_string(a) + " and " +
               std::to_string(b) + " are not both in 0..31");
    return;
  }
  const int before = _masks[a];
  const int bitA = static_cast<int>(1u << a);
  const int bitB = static_cast<int>(1u << b);
  _masks[a] = ignore ? _masks[a] & ~bitB : _masks[a] | bitB;
  _masks[b] = ignore ? _masks[b] & ~bitA : _masks[b] | bitA;
  if (_masks[a] != before) _filtersDirty = true;
}

float PhysicsWorld::FixedStep() const {
  float step = Time::FixedDelta();
  return step > 0 ? step : 0.02f;
}

}  // namespace engine::detail
