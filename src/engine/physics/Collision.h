#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
  Vec3 Point{0, 0, 0};
  Vec3 Normal{0, 1, 0};  // Points from the other collider towards the receiving one.
  float Separation = 0;  // Negative while the volumes overlap.
};

// What a behaviour receives when one of its object's volumes begins touching another. Every
// field describes the other side except ThisCollider; the record stays valid after the call
// (the references read null once their targets are destroyed).
struct Collision {
  Ref<engine::Collider> Collider;
  Ref<engine::Rigidbody> Rigidbody;  // Null when the other collider is static.
  Ref<engine::Object> Object;        // The other collider's object.
  Ref<engine::Collider> ThisCollider;
  // Velocity of the receiving body relative to the other one when the contact began.
  Vec3 RelativeVelocity{0, 0, 0};
  int ContactCount = 0;
  std::array<ContactPoint, 4> Contacts{};

  const ContactPoint& GetContact(int index) const { return Contacts[index & 3]; }
  Vec3 Point() const { return Contacts[0].Point; }
  Vec3 Normal() const { return Contacts[0].Normal; }
};

}  // namespace engine
