#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RendererComponent.h"
#include "game/effects/FxDelayedDestroier.h"

namespace game {

// The look and kind of a ball: its body, its launch effects, the element its hits carry and
// its area damage.
class BulletView final : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> Rigidbody;
  engine::Ref<engine::ParticleSystem> ShootParticle;
  engine::Ref<engine::Object> EnableOnShoot;
  bool HasParticles = false;
  bool Fire = false;
  bool Ice = false;
  bool Electro = false;
  // Cleared after the first area hit when AreaDamageOnlyOneTime.
  bool AreaDamage = false;
  float AreaDamageRadius = 0;
  // Hide the ball after its area hit.
  bool DisableOnCollision = false;
  bool AreaDamageOnlyOneTime = false;
  engine::Ref<engine::ParticleSystem> AreaDamageFx;
  engine::Ref<game::FxDelayedDestroier> FxDelayedDestroier;
  std::vector<engine::Ref<engine::RendererComponent>> Renderers;
  engine::Ref<engine::Collider> Collider;

  template <class D>
  static void Describe(D& d) {
    d.Field("Rigidbody", &BulletView::Rigidbody);
    d.Field("ShootParticle", &BulletView::ShootParticle);
    d.Field("EnableOnShoot", &BulletView::EnableOnShoot);
    d.Field("HasParticles", &BulletView::HasParticles);
    d.Field("Fire", &BulletView::Fire);
    d.Field("Ice", &BulletView::Ice);
    d.Field("Electro", &BulletView::Electro);
    d.Field("AreaDamage", &BulletView::AreaDamage);
    d.Field("AreaDamageRadius", &BulletView::AreaDamageRadius).Range(0, 100);
    d.Field("DisableOnCollision", &BulletView::DisableOnCollision);
    d.Field("AreaDamageOnlyOneTime", &BulletView::AreaDamageOnlyOneTime);
    d.Field("AreaDamageFx", &BulletView::AreaDamageFx);
    d.Field("FxDelayedDestroier", &BulletView::FxDelayedDestroier);
    d.Field("Renderers", &BulletView::Renderers);
    d.Field("Collider", &BulletView::Collider);
  }
};

}  // namespace game
