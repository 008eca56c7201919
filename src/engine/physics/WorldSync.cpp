// A step: transforms into the world, Bullet's step, poses back to transforms, then the
// contact and trigger callbacks.
//
// Index: [Section] Contacts.
#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

namespace {

// Most Bullet steps one Simulate call makes.
constexpr int kMaxParts = 20;

// How many bodies ahead the write-back fetches a body's transform (and twice as far, its
// record).
constexpr int kPrefetchAhead = 4;

BodyState* StateOf(const btRigidBody& body) {
  return static_cast<BodyState*>(static_cast<PhysicsEntry*>(body.getUserPointer()));
}

// Bullet reports new contacts through one global hook; it is set only while a world of ours
// steps, so other worlds in the process (benchmark baselines) are not slowed or confused.
thread_local PhysicsWorld* tStepping = nullptr;

void OnContactStarted(btPersistentManifold* const& manifold) {
  if (tStepping) tStepping->RecordContact(*manifold);
}

void OnContactEnded(btPersistentManifold* const& manifold) {
  if (tStepping) tStepping->RecordEnded(*manifold);
}

Vec3 VelocityOf(const btCollisionObject* object) {
  if (const btRigidBody* body = btRigidBody::upcast(object))
    return ToVec(body->getLinearVelocity());
  auto* entry = static_cast<const PhysicsEntry*>(object->getUserPointer());
  if (entry && entry->EntryKind == PhysicsEntry::Kind::Collider) {
    auto* c = static_cast<const ColliderState*>(entry);
    if (c->Body && c->Body->Bt) return ToVec(c->Body->Bt->getLinearVelocity());
  }
  return {0, 0, 0};
}

}  // namespace

void PhysicsWorld::Simulate(float step) {
  if (_stepping) {
    Log::Warning("Physics.Simulate was called from inside a physics step; ignored");
    return;
  }
  if (!(step > 0)) return;
  _stepping = true;
  SyncTransforms();
  _pending.clear();
  _ended.clear();
  tStepping = this;
  ContactStartedCallback previousStarted = gContactStartedCallback;
  ContactEndedCallback previousEnded = gContactEndedCallback;
  gContactStartedCallback = &OnContactStarted;
  gContactEndedCallback = &OnContactEnded;
  // A long step (a frame hitch) is split so that no Bullet step exceeds two fixed steps;
  // callbacks still come once, after the whole step.
  const float longest = 2.0f * FixedStep();
  const int parts = std::clamp(static_cast<int>(std::ceil(step / longest - 1e-4f)), 1, kMaxParts);
  for (int i = 0; i < parts; ++i) _world->stepSimulation(step / parts, 0, step / parts);
  gContactStartedCallback = previousStarted;
  gContactEndedCallback = previousEnded;
  tStepping = nullptr;
  _quiet.clear();
  Deliver();
  _stepping = false;
}

void PhysicsWorld::SyncTransforms() {
  Flush();
  SyncColliders();
  Flush();
  SyncBodies();
  _moves.ClearMoved();
  _syncedFrame = Time::FrameCount();
}

void PhysicsWorld::PrepareQuery() {
  if (_syncedFrame != Time::FrameCount())
    SyncTransforms();
  else
    Flush();
}

// The moved list holds only what game code (or a moving parent) wrote since the last sync;
// each object's component list is short.
void PhysicsWorld::SyncColliders() {
  const std::vector<Transform*>& moved = _moves.MovedTransforms();
  for (size_t i = 0; i < moved.size(); ++i) {
    if (!moved[i]) continue;
    for (const auto& component : moved[i]->GetObject().Components())
      if (auto* c = dynamic_cast<Collider*>(component.get());
          c && c->_state && c->_state->World == this)
        SyncCollider(*c->_state);
  }
}

void PhysicsWorld::SyncCollider(ColliderState& c) {
  if (c.Dirty) return;
  Object& object = c.Owner->GetObject();
  if (object.Parent() != c.Parent) {
    MarkDirty(c);
    return;
  }
  Transform& t = object.GetTransform();
  ColliderGeometry g = c.Owner->Geometry();
  g.Scale = t.LossyScale();
  if (!(g == c.Built)) {
    RebuildShape(c, g);
    if (c.Solid) Queue(*c.Body);
  }
  if (c.Solid || !c.StandaloneInWorld) return;
  if (object.Layer() != c.Layer) {
    AddStandalone(c);
    return;
  }
  if (!c.Pose.Matches(t.Position(), t.Rotation())) {
    PlaceStandalone(c);
    _world->updateSingleAabb(c.Standalone.get());
  }
}

void PhysicsWorld::SyncBodies() {
  const std::vector<Transform*>& moved = _moves.MovedTransforms();
  for (size_t i = 0; i < moved.size(); ++i) {
    if (!moved[i]) continue;
    for (const auto& component : moved[i]->GetObject().Components())
      if (auto* b = dynamic_cast<Rigidbody*>(component.get());
          b && b->_state && b->_state->World == this)
        SyncBody(*b->_state);
  }
}

void PhysicsWorld::SyncBody(BodyState& b) {
  if (!b.Bt) return;
  Object& object = b.Owner->GetObject();
  if (object.Parent() != b.Parent) {
    b.Parent = object.Parent();
    int depth = 0;
    for (const Object* p = b.Parent; p; p = p->Parent()) ++depth;
    b.Depth = depth;
  }
  if (object.Layer() != b.Layer) {
    b.Layer = object.Layer();
    QuietPairs(b.Bt.get(), false);
    RemoveBody(b);
    AddBody(b);
  }
  Transform& t = object.GetTransform();
  const Vec3 p = t.Position();
  const Quat q = t.Rotation();
  if (b.Pose.Matches(p, q)) return;
  b.Pose.Set(p, q);
  const btTransform w = ToBt(p + q * b.Com, q);
  b.Bt->setWorldTransform(w);
  // A kinematic body keeps its previous pose as the start of the move, so Bullet gives it
  // the velocity that carries it there; a dynamic body is teleported.
  if (!b.Owner->_isKinematic) {
    b.Bt->setInterpolationWorldTransform(w);
    b.Bt->activate(true);
  }
  if (b.InWorld) _world->updateSingleAabb(b.Bt.get());
}

BodyState::BodyState(Rigidbody& owner)
    : PhysicsEntry(Kind::Body), Place(&owner.GetTransform()), Owner(&owner) {}

void SteppedWorld::synchronizeMotionStates() {
  _owner.WriteBack();
}

// A root body is written at once, while Bullet's data for it is in the cache; the others
// wait for their parents. A sleeping body costs one look at its activation state, as in
// Bullet's own sync; one that fell asleep in this step still moved in it, which a byte per
// place in Bullet's body list tells. That list keeps its order until a body joins or
// leaves; then every body counts as awake before, for one step.
void PhysicsWorld::WriteBack() {
  _writes.clear();
  // By index: an empty list has no first element to take the address of.
  const btAlignedObjectArray<btRigidBody*>& bodies = _world->getNonStaticRigidBodies();
  const int n = bodies.size();
  if (_bodiesReordered || _wasAwake.size() != static_cast<size_t>(n)) {
    _wasAwake.assign(static_cast<size_t>(n), 1);
    _bodiesReordered = false;
  }
  for (int i = 0; i < n; ++i) {
    // A body's record and transform sit apart from Bullet's data: fetch them ahead so the
    // writes do not wait on memory.
    if (i + 2 * kPrefetchAhead < n && bodies[i + 2 * kPrefetchAhead]->isActive())
      __builtin_prefetch(StateOf(*bodies[i + 2 * kPrefetchAhead]));
    if (i + kPrefetchAhead < n && bodies[i + kPrefetchAhead]->isActive())
      __builtin_prefetch(StateOf(*bodies[i + kPrefetchAhead])->Place);
    btRigidBody* body = bodies[i];
    const bool active = body->isActive();
    if (!active && !_wasAwake[static_cast<size_t>(i)]) continue;
    _wasAwake[static_cast<size_t>(i)] = active ? 1 : 0;
    if (body->isStaticOrKinematicObject()) continue;
    BodyState* b = StateOf(*body);
    if (b->Depth == 0)
      WriteBody(*b);
    else
      _writes.push_back(b);
  }
  // A stable insertion sort by depth: the list is short and mostly sorted already.
  for (size_t i = 1; i < _writes.size(); ++i) {
    BodyState* body = _writes[i];
    size_t j = i;
    for (; j > 0 && _writes[j - 1]->Depth > body->Depth; --j) _writes[j] = _writes[j - 1];
    _writes[j] = body;
  }
  for (BodyState* b : _writes) WriteBody(*b);
}

// Only WriteBack calls this, with dynamic bodies: Bullet's kinematic flag mirrors the owner's.
void PhysicsWorld::WriteBody(BodyState& b) {
  const btTransform& w = b.Bt->getWorldTransform();
  const Quat q = ToQuat(w.getRotation());
  const Vec3 p = ToVec(w.getOrigin()) - q * b.Com;
  Transform& t = *b.Place;
  // The body's own pose is no news to the next sync, unless a trigger on its object must
  // follow; what hangs below it moved either way.
  _moves.SetQuiet(b.HasFollowers ? nullptr : &t);
  // A root's local pose is its world pose: no parent to read or invert. Depth is current, as
  // a reparent notes the transform and the sync before the step refreshes it.
  if (b.Depth == 0) {
    t.SetLocalPositionAndRotation(p, q);
    b.Pose.Set(t.LocalPosition(), t.LocalRotation());
  } else {
    t.SetPositionAndRotation(p, q);
    b.Pose.Set(t.Position(), t.Rotation());
  }
  _moves.SetQuiet(nullptr);
}

// [Section] Contacts

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  auto* entry = static_cast<const PhysicsEntry*>(object->getUserPointer());
  if (!entry) return nullptr;
  if (entry->EntryKind == PhysicsEntry::Kind::Collider)
    return static_cast<const ColliderState*>(entry)->Owner;
  const btCollisionShape* shape = object->getCollisionShape();
  if (shape->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    shape = compound->getChildShape(childIndex);
  }
  auto* state = static_cast<const ColliderState*>(shape->getUserPointer());
  return state ? state->Owner : nullptr;
}

void PhysicsWorld::RecordEnded(const btPersistentManifold& manifold) {
  _ended.push_back({&manifold, manifold.getBody0(), manifold.getBody1()});
}

void PhysicsWorld::RecordContact(const btPersistentManifold& manifold) {
  if (manifold.getNumContacts() == 0) return;
  const btCollisionObject* a = manifold.getBody0();
  const btCollisionObject* b = manifold.getBody1();
  const btManifoldPoint& point = manifold.getContactPoint(0);
  for (const auto& [x, y] : _quiet)
    if ((x == a && y == b) || (x == b && y == a)) return;
  // The manifold lives on, so the same pointer with the same bodies is the same pair (a
  // removed pair's manifold is reused only by pairs created later in the step).
  for (const Ended& e : _ended)
    if (e.Manifold == &manifold && e.A == a && e.B == b) return;
  Collider* ca = ColliderOf(a, point.m_index0);
  Collider* cb = ColliderOf(b, point.m_index1);
  if (!ca || !cb) return;
  PendingContact& p = _pending.emplace_back();
  p.Trigger = ((a->getCollisionFlags() | b->getCollisionFlags()) &
               btCollisionObject::CF_NO_CONTACT_RESPONSE);
  p.A = ca;
  p.B = cb;
  p.Point = ToVec((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
  p.NormalOnB = ToVec(point.m_normalWorldOnB);
  p.Separation = point.getDistance();
  p.RelativeVelocity = VelocityOf(a) - VelocityOf(b);
}

namespace {

Rigidbody* BodyOf(const ColliderState* state) {
  return state && state->Body ? state->Body->Owner : nullptr;
}

}  // namespace

void PhysicsWorld::Deliver() {
  if (_pending.empty()) return;
  // Handles first: no game code has run since the step, so every pointer is still good.
  std::vector<ContactEvent>& events = _events;
  std::vector<Ref<Behaviour>>& receivers = _receivers;
  events.clear();
  for (const PendingContact& p : _pending)
    events.push_back({p.Trigger, p.A, p.B, BodyOf(p.A->_state.get()), BodyOf(p.B->_state.get()),
                      p.Point, p.NormalOnB, p.RelativeVelocity, p.Separation});
  _pending.clear();

  // Every live behaviour on the collider's object and, for a part of a compound body, on the
  // body's object.
  auto send = [&receivers](Collider& c, const Ref<Rigidbody>& body, auto&& call) {
    Ref<Object> objects[2] = {&c.GetObject(), nullptr};
    if (Rigidbody* rb = body.Get(); rb && &rb->GetObject() != &c.GetObject())
      objects[1] = &rb->GetObject();
    for (const Ref<Object>& ref : objects) {
      Object* object = ref.Get();
      if (!object || object->IsDestroyPending()) continue;
      receivers.clear();
      for (const auto& component : object->Components()) receivers.emplace_back(component.get());
      for (const Ref<Behaviour>& r : receivers)
        if (Behaviour* behaviour = r.Get(); behaviour && behaviour->IsActiveAndEnabled())
          call(*behaviour);
    }
  };

  // A volume that an earlier callback destroyed or switched off has left the world.
  auto live = [](const Ref<Collider>& ref) {
    Collider* c = ref.Get();
    return c && c->IsActiveAndEnabled() && !c->GetObject().IsDestroyPending() ? c : nullptr;
  };
  for (const ContactEvent& e : events) {
    Collider* a = live(e.A);
    Collider* b = live(e.B);
    if (!a || !b) continue;
    if (e.Trigger) {
      send(*a, e.BodyA, [&](Behaviour& r) {
        if (Collider* other = live(e.B)) r.OnTriggerEnter(*other);
      });
      if ((a = live(e.A)) && (b = live(e.B)))
        send(*b, e.BodyB, [&](Behaviour& r) {
          if (Collider* other = live(e.A)) r.OnTriggerEnter(*other);
        });
      continue;
    }
    Collision forA;
    forA.Collider = e.B;
    forA.Rigidbody = e.BodyB;
    forA.Object = &b->GetObject();
    forA.ThisCollider = e.A;
    forA.RelativeVelocity = e.RelativeVelocity;
    forA.ContactCount = 1;
    forA.Contacts[0] = {e.Point, e.NormalOnB, e.Separation};
    Collision forB = forA;
    forB.Collider = e.A;
    forB.Rigidbody = e.BodyA;
    forB.Object = &a->GetObject();
    forB.ThisCollider = e.B;
    forB.RelativeVelocity = -e.RelativeVelocity;
    forB.Contacts[0].Normal = -e.NormalOnB;
    send(*a, e.BodyA, [&forA](Behaviour& r) { r.OnCollisionEnter(forA); });
    if (live(e.A) && (b = live(e.B)))
      send(*b, e.BodyB, [&forB](Behaviour& r) { r.OnCollisionEnter(forB); });
  }
  events.clear();
  receivers.clear();
}

}  // namespace engine::detail
