#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::ToBt;
using detail::ToQuat;
using detail::ToVec;

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (_state && _state->World) _state->World->Remove(*_state);
}

void Rigidbody::OnEnable() {
  if (!_state) _state = std::make_unique<detail::BodyState>(*this);
  if (!_state->World) detail::PhysicsWorld::Current().Add(*_state);
}

void Rigidbody::OnDisable() {
  if (_state && _state->World) _state->World->Remove(*_state);
}

btRigidBody* Rigidbody::Body() const {
  return _state && _state->World ? _state->World->Built(*_state) : nullptr;
}

btRigidBody* Rigidbody::BuiltBody() const {
  return _state && _state->World ? _state->Bt.get() : nullptr;
}

void Rigidbody::ApplyConfig() {
  if (BuiltBody()) {
    _state->World->ApplyConfig(*_state);
    _state->Bt->activate(true);
  }
}

void Rigidbody::SetMass(float mass) {
  _mass = std::max(mass, 1e-7f);
  ApplyConfig();
}

void Rigidbody::SetDrag(float drag) {
  _drag = std::max(drag, 0.0f);
  ApplyConfig();
}

void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = std::max(drag, 0.0f);
  ApplyConfig();
}

void Rigidbody::SetUseGravity(bool use) {
  if (_useGravity == use) return;
  _useGravity = use;
  ApplyConfig();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  if (BuiltBody()) _state->World->SetKinematic(*_state);
}

void Rigidbody::SetConstraints(int constraints) {
  _constraints = constraints;
  ApplyConfig();
}

void Rigidbody::SetCollisionDetection(engine::CollisionDetectionMode mode) {
  _collisionDetection = mode;
  ApplyConfig();
}

Vec3 Rigidbody::Velocity() const {
  btRigidBody* body = Body();
  return body ? ToVec(body->getLinearVelocity()) : Vec3{0, 0, 0};
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
  btRigidBody* body = Body();
  if (!body || _isKinematic) return;
  body->setLinearVelocity(ToBt(velocity) * body->getLinearFactor());
  body->activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
  btRigidBody* body = Body();
  return body ? ToVec(body->getAngularVelocity()) : Vec3{0, 0, 0};
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
  btRigidBody* body = Body();
  if (!body || _isKinematic) return;
  Vec3 v = velocity * ToVec(body->getAngularFactor());
  const float speed = glm::length(v);
  if (speed > _maxAngularVelocity && speed > 0) v *= _maxAngularVelocity / speed;
  body->setAngularVelocity(ToBt(v));
  body->activate(true);
}

Vec3 Rigidbody::Position() const {
  btRigidBody* body = Body();
  if (!body) return GetTransform().Position();
  const btTransform& w = body->getWorldTransform();
  return ToVec(w.getOrigin()) - ToQuat(w.getRotation()) * _state->Com;
}

Quat Rigidbody::Rotation() const {
  btRigidBody* body = Body();
  return body ? ToQuat(body->getWorldTransform().getRotation()) : GetTransform().Rotation();
}

void Rigidbody::SetPosition(const Vec3& position) {
  GetTransform().SetPosition(position);
  if (Body()) _state->World->Teleport(*_state);
}

void Rigidbody::SetRotation(const Quat& rotation) {
  GetTransform().SetRotation(rotation);
  if (Body()) _state->World->Teleport(*_state);
}

void Rigidbody::MovePosition(const Vec3& position) {
  if (_isKinematic)
    GetTransform().SetPosition(position);
  else
    SetPosition(position);
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  if (_isKinematic)
    GetTransform().SetRotation(rotation);
  else
    SetRotation(rotation);
}

Vec3 Rigidbody::WorldCenterOfMass() const {
  btRigidBody* body = Body();
  return body ? ToVec(body->getCenterOfMassPosition()) : GetTransform().Position();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  btRigidBody* body = Body();
  if (!body || _isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      body->applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      body->applyCentralForce(ToBt(force * _mass));
      break;
    case ForceMode::Impulse:
      body->applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      body->setLinearVelocity(body->getLinearVelocity() + ToBt(force) * body->getLinearFactor());
      break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  btRigidBody* body = Body();
  if (!body || _isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      body->applyTorque(ToBt(torque));
      break;
    case ForceMode::Impulse:
      body->applyTorqueImpulse(ToBt(torque));
      break;
    case ForceMode::Acceleration:
      // What the next step would add to the spin, whatever the inertia.
      SetAngularVelocity(AngularVelocity() + torque * Time::FixedDelta());
      break;
    case ForceMode::VelocityChange:
      SetAngularVelocity(AngularVelocity() + torque);
      break;
  }
  body->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
  btRigidBody* body = Body();
  if (!body || _isKinematic) return;
  const btVector3 arm = ToBt(position) - body->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      body->applyForce(ToBt(force), arm);
      break;
    case ForceMode::Acceleration:
      body->applyForce(ToBt(force * _mass), arm);
      break;
    case ForceMode::Impulse:
      body->applyImpulse(ToBt(force), arm);
      break;
    case ForceMode::VelocityChange:
      body->applyImpulse(ToBt(force * _mass), arm);
      break;
  }
  body->activate(true);
}

void Rigidbody::Sleep() {
  btRigidBody* body = Body();
  if (!body || _isKinematic) return;
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = Body()) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* body = Body();
  return body && !body->isActive();
}

}  // namespace engine
