/*
 * Replaces a ball by its child pieces on the first collision. OnCollisionEnter latches firstTouch,
 * reads the ball's velocity and the split direction, hides the main ball, then activates and
 * launches the children. Later collisions return at once.
 */
#include "game/interactions/SplitBallOnCollision.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {

constexpr float kMinSplitDistance = 1e-5f;

// The body a volume moves with, also for one whose object has only just been activated.
engine::Rigidbody* BodyOf(engine::Collider& collider) {
  if (engine::Rigidbody* rb = collider.AttachedRigidbody()) return rb;
  return collider.GetObject().GetComponentInParent<engine::Rigidbody>();
}

// Draws points in a cube and keeps those inside the unit sphere, so directions are even instead of
// crowding towards the corners. Near-zero vectors are redrawn because dividing by their length
// would be unstable.
engine::Vec3 RandomUnitVector() {
  for (;;) {
    const engine::Vec3 v{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                         engine::Random::Range(-1.0f, 1.0f)};
    const float length = glm::length(v);
    if (length > 1e-3f && length <= 1) return v / length;
  }
}

}  // namespace

void SplitBallOnCollision::OnCollisionEnter(const engine::Collision&) {
  if (firstTouch) return;
  firstTouch = true;
  for (const auto& particles : _touchParticles)
    if (engine::ParticleSystem* p = particles.Get()) p->Play();
  engine::Collider* main = _mainCollider.Get();
  engine::Rigidbody* mainBody = main ? main->AttachedRigidbody() : nullptr;
  // Read before the main collider is switched off, since the pieces inherit this velocity.
  const engine::Vec3 velocity = mainBody ? mainBody->Velocity() : engine::Vec3{0, 0, 0};
  const engine::Vec3 dir = SplitDirection();
  if (main) main->SetEnabled(false);
  for (const auto& renderer : _mainRenderers)
    if (engine::RendererComponent* r = renderer.Get()) r->SetEnabled(false);
  for (size_t i = 0; i < _childColliders.size(); ++i) {
    engine::Collider* child = _childColliders[i].Get();
    if (!child) continue;
    child->GetObject().SetActive(true);
    engine::Rigidbody* body = BodyOf(*child);
    if (!body) continue;
    // Even pieces go along dir, odd ones against it. With dir (1,0,0) and ball velocity (0,0,5),
    // piece 0 gets (10,0,5) and piece 1 gets (-10,0,5).
    const float side = i % 2 == 0 ? SplitSpeed : -SplitSpeed;
    body->SetVelocity(velocity + side * dir);
    body->AddTorque(SpinSpeed * RandomUnitVector(), engine::ForceMode::VelocityChange);
  }
}

engine::Vec3 SplitBallOnCollision::SplitDirection() const {
  if (_childColliders.size() < 2) return {0, 0, 0};
  engine::Collider* first = _childColliders[0].Get();
  engine::Collider* second = _childColliders[1].Get();
  if (!first || !second) return {0, 0, 0};
  const engine::Vec3 delta = first->GetTransform().Position() - second->GetTransform().Position();
  const float distance = glm::length(delta);
  // Pieces at the same spot give no direction, so they keep just the ball's velocity and the spin.
  return distance <= kMinSplitDistance ? engine::Vec3{0, 0, 0} : delta / distance;
}

}  // namespace game
