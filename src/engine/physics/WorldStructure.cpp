// How components become Bullet objects: which body a collider belongs to, body shapes and
// mass, standalone (static and trigger) objects and the write-back order.
//
// Index: [Section] Colliders, [Section] Bodies.
#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shapes.h"

namespace engine::detail {

namespace {

// The shift is done unsigned, so layer 31 reaches the top bit without overflow. Only the low five
// bits count: 33 gives the same bit as 1.
int Group(int layer) {
  return static_cast<int>(1u << (layer & 31));
}

// A root gives 0. WriteBack sorts on this so that parents are written before their children.
int DepthOf(const Object& object) {
  int depth = 0;
  for (const Object* p = object.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

ColliderGeometry GeometryOf(const Collider& c) {
  ColliderGeometry g = c.Geometry();
  g.Scale = c.GetTransform().LossyScale();
  return g;
}

// Takes a unit quaternion. The absolute value is there because q and -q are the same rotation; the
// limit lets through about 0.16 degrees.
bool IsIdentity(const Quat& q) {
  return std::abs(q.w) > 1.0f - 1e-6f;
}

}  // namespace

// Colliders go before bodies, since Resolve can queue a body, and joints go last, since Rebuild
// can mark them dirty. The guard turns a nested call into a no-op.
void PhysicsWorld::Flush() {
  if (_flushing) return;
  _flushing = true;
  if (_filtersDirty) RefilterAll();
  for (size_t i = 0; i < _dirtyColliders.size(); ++i)
    if (_dirtyColliders[i]->Dirty) Resolve(*_dirtyColliders[i]);
  _dirtyColliders.clear();
  for (size_t i = 0; i < _dirtyBodies.size(); ++i) {
    _dirtyBodies[i]->Queued = false;
    Rebuild(*_dirtyBodies[i]);
  }
  _dirtyBodies.clear();
  // Held until now because bodies could still point to these shapes before their rebuild.
  _retired.clear();
  if (_jointsDirty) UpdateJoints();
  _flushing = false;
}

// Inside a running flush the nested Flush returns at once, so the result can be null or not yet
// rebuilt.
btRigidBody* PhysicsWorld::Built(BodyState& b) {
  if (!b.Bt || b.Queued) Flush();
  return b.Bt.get();
}

// The nearest one wins, the object itself included; a Rigidbody with no state or in another world
// is passed over and the search goes on upwards.
BodyState* PhysicsWorld::FindBody(Object& object) const {
  for (Object* o = &object; o; o = o->Parent()) {
    Rigidbody* rb = o->GetComponent<Rigidbody>();
    if (rb && rb->_state && rb->_state->World == this) return rb->_state.get();
  }
  return nullptr;
}

void PhysicsWorld::MarkSubtree(Object& root) {
  for (const auto& component : root.Components())
    if (auto* c = dynamic_cast<Collider*>(component.get());
        c && c->_state && c->_state->World == this)
      MarkDirty(*c->_state);
  for (const auto& child : root.Children()) MarkSubtree(*child);
}

// [Section] Colliders

void PhysicsWorld::Resolve(ColliderState& c) {
  c.Dirty = false;
  Object& object = c.Owner->GetObject();
  c.Parent = object.Parent();
  c.Layer = object.Layer();
  BodyState* body = FindBody(object);
  const bool solid = body && !c.Owner->IsTrigger();
  // A solid collider turned trigger, for example, loses its shape to _retired here, and the next
  // line builds it a new one.
  if (c.Body != body || c.Solid != solid) Detach(c);
  if (!c.Shape) RebuildShape(c, GeometryOf(*c.Owner));
  if (solid) {
    RemoveStandalone(c);
    if (!c.Body) {
      c.Body = body;
      c.Solid = true;
      body->Parts.push_back(&c);
      Queue(*body);
    }
    return;
  }
  if (body && c.Body != body) {
    c.Body = body;
    body->Followers.push_back(&c);
    body->HasFollowers = true;
  }
  AddStandalone(c);
}

void PhysicsWorld::Detach(ColliderState& c) {
  if (!c.Body) return;
  if (c.Solid) {
    std::erase(c.Body->Parts, &c);
    Queue(*c.Body);
    // The body's shape still refers to this one until it is rebuilt.
    if (c.Shape) _retired.push_back(std::move(c.Shape));
  } else {
    std::erase(c.Body->Followers, &c);
    c.Body->HasFollowers = !c.Body->Followers.empty();
  }
  c.Body = nullptr;
  c.Solid = false;
}

// Does not queue the body of a solid collider: the caller has to, as SyncCollider does, or Bullet
// goes on using the retired shape.
bool PhysicsWorld::RebuildShape(ColliderState& c, const ColliderGeometry& geometry) {
  BuiltShape built = BuildShape(geometry);
  built.Shape->setUserPointer(&c);
  // Lives to the end of the function, so the standalone object can change shape or leave the world
  // while the old one still exists.
  std::unique_ptr<btCollisionShape> old = std::move(c.Shape);
  c.Shape = std::move(built.Shape);
  c.Built = geometry;
  c.Volume = built.Volume;
  c.ScaledCenter = built.ScaledCenter;
  if (!old) return true;
  if (c.Solid) {
    _retired.push_back(std::move(old));
  } else if (c.Standalone && c.StandaloneInWorld) {
    // Same shape type: Bullet's pair keeps working (and keeps its contacts). Another type
    // needs another collision algorithm, so the object re-enters the world.
    if (old->getShapeType() == c.Shape->getShapeType()) {
      c.Standalone->setCollisionShape(c.Shape.get());
      _world->updateSingleAabb(c.Standalone.get());
      // The old points belong to the old surface. They are cleared, and the pair is noted so that
      // touching again is not reported as a new contact.
      QuietPairs(c.Standalone.get(), true);
    } else {
      AddStandalone(c);
    }
  }
  return true;
}

void PhysicsWorld::PlaceStandalone(ColliderState& c) {
  Transform& t = c.Owner->GetTransform();
  const Vec3 p = t.Position();
  const Quat q = t.Rotation();
  c.Pose.Set(p, q);
  // ScaledCenter has the scale in it already, so it is only rotated: object at (5, 0, 0), centre
  // (0, 1, 0), no rotation, gives (5, 1, 0).
  const btTransform w = ToBt(p + q * c.ScaledCenter, q);
  c.Standalone->setWorldTransform(w);
  c.Standalone->setInterpolationWorldTransform(w);
}

void PhysicsWorld::AddStandalone(ColliderState& c) {
  if (!c.Standalone) {
    c.Standalone = std::make_unique<btCollisionObject>();
    // Readers cast the void pointer back to PhysicsEntry, so it must be stored as exactly that
    // type.
    c.Standalone->setUserPointer(static_cast<PhysicsEntry*>(&c));
  }
  btCollisionObject& o = *c.Standalone;
  if (c.StandaloneInWorld) QuietPairs(&o, false);
  RemoveStandalone(c);
  const bool trigger = c.Owner->IsTrigger();
  o.setCollisionShape(c.Shape.get());
  // Triggers of a body are placed by hand every step, like kinematic bodies.
  int flags = c.Body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  // Bullet still finds the contacts but does not push; RecordContact tells triggers by this flag.
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setUserIndex(c.Body ? c.Body->Id : 0);
  o.setFriction(_friction);
  o.setRestitution(_bounciness);
  // Bullet skips a pair when both sides are inactive, so triggers and followers stay awake to
  // notice sleeping bodies. Forced, because the plain setter cannot leave DISABLE_DEACTIVATION.
  o.forceActivationState(c.Body || trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  c.Layer = c.Owner->GetObject().Layer();
  // Bullet takes the bounds from shape and pose as the object is added, so both are set first.
  PlaceStandalone(c);
  _world->addCollisionObject(&o, Group(c.Layer), _masks[c.Layer]);
  c.StandaloneInWorld = true;
}

void PhysicsWorld::RemoveStandalone(ColliderState& c) {
  if (!c.StandaloneInWorld) return;
  _world->removeCollisionObject(c.Standalone.get());
  c.StandaloneInWorld = false;
}

// [Section] Bodies

void PhysicsWorld::Queue(BodyState& b) {
  if (b.Queued) return;
  b.Queued = true;
  _dirtyBodies.push_back(&b);
}

void PhysicsWorld::AddBody(BodyState& b) {
  // With no parts the mask is 0: the body moves but collides with nothing.
  _world->addRigidBody(b.Bt.get(), Group(b.Layer), b.Parts.empty() ? 0 : _masks[b.Layer]);
  // WriteBack keeps its awake bytes by place in Bullet's list, which has just changed.
  _bodiesReordered = true;
  b.InWorld = true;
}

void PhysicsWorld::RemoveBody(BodyState& b) {
  if (!b.InWorld) return;
  _world->removeRigidBody(b.Bt.get());
  _bodiesReordered = true;
  b.InWorld = false;
}

void PhysicsWorld::Rebuild(BodyState& b) {
  Object& object = b.Owner->GetObject();
  Transform& t = object.GetTransform();
  const Vec3 p = t.Position();
  const Quat q = t.Rotation();
  const Quat toLocal = glm::inverse(q);
  b.Parent = object.Parent();
  b.Layer = object.Layer();
  b.Depth = DepthOf(object);

  // Parts in the body object's frame; the centre of mass is their volume-weighted centre.
  std::vector<BodyPart>& parts = _parts;
  parts.clear();
  float volume = 0;
  Vec3 weighted{0, 0, 0};
  for (ColliderState* c : b.Parts) {
    if (!c->Shape) RebuildShape(*c, GeometryOf(*c->Owner));
    Transform& ct = c->Owner->GetTransform();
    const Quat cq = ct.Rotation();
    const Vec3 centre = ct.Position() + cq * c->ScaledCenter;
    parts.push_back({c->Shape.get(), toLocal * (centre - p), glm::normalize(toLocal * cq)});
    volume += c->Volume;
    weighted += parts.back().Position * c->Volume;
  }
  Vec3 com{0, 0, 0};
  // Volumes 1 at x = 0 and 3 at x = 4 give 12 / 4 = 3, so the children end up at -3 and 1. Without
  // any volume the first part's position stands in, which avoids a division by zero.
  if (!parts.empty()) com = volume > 0 ? weighted / volume : parts.front().Position;

  btCollisionShape* shape = nullptr;
  // For unit mass; ApplyConfig multiplies it by the real mass. This default stays for a body
  // without parts.
  btVector3 inertia(0.1f, 0.1f, 0.1f);
  // A rotated single part still needs the compound, as the Bullet body takes the object's own
  // rotation.
  if (parts.size() == 1 && IsIdentity(parts[0].Rotation)) {
    // One centred volume: Bullet's own shape, cheaper than a compound of one.
    shape = parts[0].Shape;
    com = parts[0].Position;
    shape->calculateLocalInertia(1, inertia);
  } else if (parts.empty()) {
    if (!b.Empty) b.Empty = std::make_unique<btCompoundShape>(false, 0);
    shape = b.Empty.get();
  } else {
    btCompoundShape& compound = EmptiedCompound(b, static_cast<int>(parts.size()));
    for (const BodyPart& part : parts)
      compound.addChildShape(ToBt(part.Position - com, part.Rotation), part.Shape);
    compound.recalculateLocalAabb();
    compound.calculateLocalInertia(1, inertia);
    shape = &compound;
  }

  const bool created = !b.Bt;
  if (created) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
    b.Bt = _bodyPool.Make(info);
    b.Bt->setUserPointer(static_cast<PhysicsEntry*>(&b));
    b.Bt->setUserIndex(b.Id);
  }
  const btCollisionShape* old = b.Bt->getCollisionShape();
  // Bullet's pairs can be kept only between two plain shapes of one type; otherwise the body
  // leaves the world and comes back. A replaced collider shape is still readable here, since
  // _retired holds it.
  const bool inPlace = !created && old != shape && !old->isCompound() && !shape->isCompound() &&
                       old->getShapeType() == shape->getShapeType();
  if (b.InWorld) QuietPairs(b.Bt.get(), inPlace);
  if (!inPlace) RemoveBody(b);
  b.Bt->setCollisionShape(shape);
  b.UnitInertia = ToVec(inertia);
  const bool comMoved = created || glm::length(com - b.Com) > 1e-5f;
  b.Com = com;
  // Bullet's origin is the centre of mass, not the object's position; WriteBody subtracts the same
  // offset.
  const btTransform w = ToBt(p + q * com, q);
  b.Bt->setWorldTransform(w);
  b.Bt->setInterpolationWorldTransform(w);
  b.Pose.Set(p, q);
  // Needs the new shape, pose and UnitInertia, and has to precede AddBody, where Bullet reads the
  // flags.
  ApplyConfig(b);
  if (!b.InWorld)
    AddBody(b);
  else  // A new shape in place: Bullet refreshes bounds only of what it moves.
    _world->updateSingleAabb(b.Bt.get());
  b.Bt->activate(true);
  if (comMoved) {
    ++b.ComVersion;
    _jointsDirty = true;
  }
}

// The body's compound, kept across rebuilds so a ragdoll switching makes no new one. A body
// using it leaves the world before its children go: its pairs may still refer to them.
btCompoundShape& PhysicsWorld::EmptiedCompound(BodyState& b, int parts) {
  if (!b.Compound) {
    b.Compound = std::make_unique<btCompoundShape>(false, parts);
    return *b.Compound;
  }
  if (b.Bt && b.InWorld && b.Bt->getCollisionShape() == b.Compound.get()) {
    QuietPairs(b.Bt.get(), false);
    RemoveBody(b);
  }
  for (int n = b.Compound->getNumChildShapes(); n > 0; --n)
    b.Compound->removeChildShapeByIndex(n - 1);
  return *b.Compound;
}

void PhysicsWorld::ApplyConfig(BodyState& b) {
  btRigidBody& bt = *b.Bt;
  const Rigidbody& rb = *b.Owner;
  const bool kinematic = rb._isKinematic;
  int flags = bt.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) {
    // A kinematic body has no mass for the solver, so it is never pushed back.
    bt.setMassProps(0, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    const float mass = std::max(rb._mass, 1e-6f);
    bt.setMassProps(mass, ToBt(b.UnitInertia * mass));
  }
  // After setMassProps, which marks a body of zero mass as static; this takes that bit off again.
  bt.setCollisionFlags(flags);
  bt.updateInertiaTensor();

  // Drag as a per-step velocity factor 1 / (1 + drag * step), in Bullet's damping terms.
  const float step = FixedStep();
  // Bullet multiplies velocity by (1 - damping)^step. With drag 2 and step 0.02 the wanted factor
  // is 1 / 1.04 = 0.962, so damping is 1 - 1.04^-50 = 0.859. Zero, negative and NaN drag give
  // none.
  auto damping = [step](float drag) {
    if (!(drag > 0)) return 0.0f;
    return std::clamp(1.0f - std::pow(1.0f + drag * step, -1.0f / step), 0.0f, 1.0f);
  };
  bt.setDamping(damping(rb._drag), damping(rb._angularDrag));

  const int c = rb._constraints;
  auto free = [c](int bit) { return (c & bit) ? 0.0f : 1.0f; };
  bt.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                               free(RigidbodyConstraints::FreezePositionY),
                               free(RigidbodyConstraints::FreezePositionZ)));
  bt.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                free(RigidbodyConstraints::FreezeRotationY),
                                free(RigidbodyConstraints::FreezeRotationZ)));
  bt.setFriction(_friction);
  bt.setRestitution(_bounciness);
  bt.setSleepingThresholds(_sleepLinear, _sleepAngular);

  if (rb._collisionDetection == CollisionDetectionMode::Continuous) {
    btVector3 centre;
    btScalar radius = 0;
    bt.getCollisionShape()->getBoundingSphere(centre, radius);
    // With a radius of 1, a move of more than 0.5 in one step is swept with a sphere of 0.4. The
    // zeros below switch this off.
    bt.setCcdMotionThreshold(radius * 0.5f);
    bt.setCcdSweptSphereRadius(radius * 0.4f);
  } else {
    bt.setCcdMotionThreshold(0);
    bt.setCcdSweptSphereRadius(0);
  }

  const bool gravity = rb._useGravity && !kinematic;
  // Without the flag Bullet would put world gravity back each time the body is added.
  bt.setFlags(gravity ? bt.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                      : bt.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  bt.setGravity(gravity ? ToBt(_gravity) : btVector3(0, 0, 0));
  if (kinematic) {
    bt.forceActivationState(DISABLE_DEACTIVATION);
  } else if (bt.getActivationState() == DISABLE_DEACTIVATION) {
    bt.forceActivationState(ACTIVE_TAG);
    bt.setDeactivationTime(0);
  }
}

void PhysicsWorld::SetKinematic(BodyState& b) {
  if (!b.Bt) return;
  // The pair rules depend on it, so the body re-enters the world.
  const bool inWorld = b.InWorld;
  if (inWorld) QuietPairs(b.Bt.get(), false);
  RemoveBody(b);
  ApplyConfig(b);
  // Equal poses leave no move for Bullet to turn into a kinematic velocity.
  b.Bt->setInterpolationWorldTransform(b.Bt->getWorldTransform());
  if (inWorld) AddBody(b);
  b.Bt->activate(true);
}

void PhysicsWorld::Teleport(BodyState& b) {
  if (!b.Bt) return;
  Transform& t = b.Owner->GetTransform();
  const Vec3 p = t.Position();
  const Quat q = t.Rotation();
  b.Pose.Set(p, q);
  const btTransform w = ToBt(p + q * b.Com, q);
  b.Bt->setWorldTransform(w);
  // Set for kinematic bodies too, unlike in SyncBody, so the jump gives no velocity.
  b.Bt->setInterpolationWorldTransform(w);
  if (b.InWorld) _world->updateSingleAabb(b.Bt.get());
  b.Bt->activate(true);
}

// Notes touching pairs in _quiet, where RecordContact looks before reporting; the list is emptied
// after the step. A null object means every pair.
void PhysicsWorld::QuietPairs(const btCollisionObject* object, bool clear) {
  for (int i = 0, n = _dispatcher->getNumManifolds(); i < n; ++i) {
    btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    if (object && m->getBody0() != object && m->getBody1() != object) continue;
    _quiet.emplace_back(m->getBody0(), m->getBody1());
    if (clear) m->clearManifold();
  }
}

// Bullet reads group and mask when an object is added, so whatever is in the world is removed and
// added again. Contacts are noted first, while they still exist.
void PhysicsWorld::RefilterAll() {
  _filtersDirty = false;
  QuietPairs(nullptr, false);
  for (ColliderState* c : _colliders)
    if (c->StandaloneInWorld) AddStandalone(*c);
  for (BodyState* b : _bodies)
    if (b->InWorld) {
      RemoveBody(*b);
      AddBody(*b);
    }
}

}  // namespace engine::detail
