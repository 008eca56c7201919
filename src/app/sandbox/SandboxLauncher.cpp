/*
 * Two small physics behaviours: one holds a body still and then throws it, the other places a
 * marker where a ray hits.
 */
#include "app/sandbox/SandboxLauncher.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routines/Routine.h"

namespace app {
namespace {

engine::Routine Launch(engine::Rigidbody& body, engine::Vec3 velocity, float delay) {
  body.SetKinematic(true);
  co_await engine::WaitForSeconds(delay);
  // A kinematic body ignores forces, so this must precede AddForce.
  body.SetKinematic(false);
  body.AddForce(velocity, engine::ForceMode::VelocityChange);
}

}  // namespace

void SandboxLauncher::Start() {
  if (auto* body = GetComponent<engine::Rigidbody>()) StartRoutine(Launch(*body, Velocity, Delay));
}

void RayMarker::LateUpdate() {
  engine::Object* marker = Marker.Get();
  if (!marker) return;
  engine::Transform& t = GetTransform();
  // Direction is local, so the ray turns with the object; a miss hides the marker.
  auto hit = engine::Physics::Raycast(t.Position(), t.TransformDirection(Direction), MaxDistance);
  marker->SetActive(hit.has_value());
  if (hit) marker->GetTransform().SetPosition(hit->Point);
}

}  // namespace app
