#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/TestRuntime.h"

namespace physicstest {

using engine::Object;
using engine::Vec3;

// A test runtime with the physics world, over the shipped assets unless told otherwise.
struct PhysicsRuntime : testsupport::TestRuntime {
  explicit PhysicsRuntime(const testsupport::TestRuntimeOptions& options = {})
      : TestRuntime(options) {
    engine::RegisterPhysicsTypes(engine::TypeRegistry::Instance());
    Add<engine::PhysicsModule>();
  }
};

// Remembers the contact and trigger callbacks its object receives.
class Recorder : public engine::Behaviour {
 public:
  std::vector<engine::Collision> Contacts;
  std::vector<std::string> Triggers;  // Names of the entering objects.
  std::function<void(const engine::Collision&)> OnContact;
  std::function<void(engine::Collider&)> OnTrigger;

  void OnCollisionEnter(const engine::Collision& c) override {
    Contacts.push_back(c);
    if (OnContact) OnContact(c);
  }
  void OnTriggerEnter(engine::Collider& other) override {
    Triggers.push_back(other.GetObject().Name());
    if (OnTrigger) OnTrigger(other);
  }
  int ContactsWith(const std::string& name) const {
    int n = 0;
    for (const auto& c : Contacts)
      if (c.Object && c.Object->Name() == name) ++n;
    return n;
  }
};

// A runtime with automatic simulation off, and small builders for a world in code.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { engine::Physics::SetAutoSimulation(false); }

  // A box; static without a mass.
  static Object* Box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1},
                     float mass = 0) {
    Object* o = Object::Create(name);
    o->GetTransform().SetPosition(position);
    o->AddComponent<engine::BoxCollider>().Size = size;
    if (mass > 0) o->AddComponent<engine::Rigidbody>().SetMass(mass);
    return o;
  }
  static Object* Ball(const std::string& name, Vec3 position, float radius = 0.5f, float mass = 1) {
    Object* o = Object::Create(name);
    o->GetTransform().SetPosition(position);
    o->AddComponent<engine::SphereCollider>().Radius = radius;
    if (mass > 0) o->AddComponent<engine::Rigidbody>().SetMass(mass);
    return o;
  }
  static Object* Ground() { return Box("Ground", {0, -0.5f, 0}, {20, 1, 20}); }
  static void Step(int steps = 1, float dt = 0.02f) {
    for (int i = 0; i < steps; ++i) engine::Physics::Simulate(dt);
  }

  PhysicsRuntime _runtime;
};

}  // namespace physicstest
