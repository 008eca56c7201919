/*
 * Registers the physics components, settings asset and layer pair with a type registry.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& r) {
  // Rigidbody stands for the whole set: if it is already registered, the rest is skipped, so a
  // repeated call adds nothing.
  if (r.Find<Rigidbody>()) return;
  r.Component<Rigidbody>("Rigidbody");
  r.Component<BoxCollider>("BoxCollider");
  r.Component<SphereCollider>("SphereCollider");
  r.Component<CapsuleCollider>("CapsuleCollider");
  r.Component<CharacterJoint>("CharacterJoint");
  r.Asset<PhysicsSettings>("PhysicsSettings");
  r.Struct<LayerPair>("LayerPair");
}

}  // namespace engine
