#pragma once

namespace engine {

class TypeRegistry;

// Rigidbody, the colliders, CharacterJoint, PhysicsSettings and LayerPair. Safe to call more
// than once.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
