#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RendererComponent.h"

namespace game {

// A ball that breaks in two (or more) on its first impact: the halves fly apart along the
// line through them, on top of the ball's own velocity, spinning at random.
class SplitBallOnCollision final : public engine::Behaviour {
 public:
  static constexpr float SplitSpeed = 10;
  static constexpr float SpinSpeed = 100;

  void OnCollisionEnter(const engine::Collision& collision) override;

  template <class D>
  static void Describe(D& d) {
    d.Field("_touchParticles", &SplitBallOnCollision::_touchParticles);
    d.Field("_mainCollider", &SplitBallOnCollision::_mainCollider);
    d.Field("_childColliders", &SplitBallOnCollision::_childColliders);
    d.Field("_mainRenderers", &SplitBallOnCollision::_mainRenderers);
  }

  std::vector<engine::Ref<engine::ParticleSystem>> _touchParticles;
  engine::Ref<engine::Collider> _mainCollider;
  // At least two.
  std::vector<engine::Ref<engine::Collider>> _childColliders;
  std::vector<engine::Ref<engine::RendererComponent>> _mainRenderers;
  bool firstTouch = false;

 private:
  engine::Vec3 SplitDirection() const;
};

}  // namespace game
