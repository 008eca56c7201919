/*
 * Ties the joint's presence in the physics world to the behaviour being enabled; the state is made
 * on first enable and kept while disabled.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() {
  if (_state && _state->World) _state->World->Remove(*_state);
}

void CharacterJoint::OnEnable() {
  if (!_state) _state = std::make_unique<detail::JointState>(*this);
  if (!_state->World) detail::PhysicsWorld::Current().Add(*_state);
}

void CharacterJoint::OnDisable() {
  if (_state && _state->World) _state->World->Remove(*_state);
}

// Only marks the joint for rebuilding; outside the world it does nothing.
void CharacterJoint::Refresh() {
  if (_state && _state->World) _state->World->MarkDirty(*_state);
}

}  // namespace engine
