#include "game/collisions/BallCollisionTracker.h"

#include "bridge/viewhub/EntityRef.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RendererComponent.h"
#include "game/collisions/DelayedColliderDisabler.h"
#include "game/effects/FxDelayedDestroier.h"
#include "game/shooting/BulletView.h"
#include "game/world/HitComponents.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

namespace {

// A disabled ball's collider lingers this long, so the contact that disabled it still lands.
constexpr float kColliderDisableDelay = 0.1f;

bool TakesAreaHits(const engine::Object& object) {
  return object.Layer() == kLevelObjectLayer || object.Layer() == kGroundLayer;
}

void AddElements(ecs::World& world, ecs::Entity e, const BulletView& view) {
  if (view.Fire) world.Add<FireHit>(e);
  if (view.Ice) world.Add<IceHit>(e);
  if (view.Electro) world.Add<ElectroHit>(e);
}

}  // namespace

void BallCollisionTracker::Run(ecs::Systems&) {
  if (_signal.IsEmpty() || _gamePlay.IsEmpty()) return;
  for (ecs::Entity e : _bullets) Track(_bullets.Get<Bullet>(e));
}

void BallCollisionTracker::Track(Bullet& bullet) {
  BulletView* view = bullet.View.Get();
  if (!view) return;
  engine::Rigidbody* body = view->Rigidbody.Get();
  if (!body) return;
  // A ball whose volume is off (split apart, or spent on an area hit) flies on through walls;
  // its look-ahead would mark what stands behind them.
  if (engine::Collider* volume = view->Collider.Get(); volume && !volume->Enabled()) return;
  _hit = engine::Physics::Raycast(body->Position(), body->Velocity(), LookAhead,
                                  view->AreaDamage ? _AOEhitMask : _hitMask,
                                  engine::QueryTriggerInteraction::Collide);
  if (!_hit || !_hit->Collider) return;
  if (view->AreaDamage && TakesAreaHits(_hit->Collider->GetObject())) AreaHit(*view, *_hit);
  DirectHit(bullet, *view, *_hit);
}

void BallCollisionTracker::AreaHit(BulletView& view, const engine::RaycastHit& hit) {
  ecs::World& world = *_world;
  ecs::Entity area = world.NewEntity();
  world.Add<BulletHit>(area);
  AddElements(world, area, view);
  AreaOfEffect& effect = world.Add<AreaOfEffect>(area);
  effect.Radius = view.AreaDamageRadius;
  effect.Position = hit.Point;

  if (view.AreaDamageOnlyOneTime) view.AreaDamage = false;
  engine::ParticleSystem* fx = view.AreaDamageFx.Get();
  if (fx) fx->Play();
  if (!view.DisableOnCollision) return;
  for (const auto& renderer : view.Renderers)
    if (renderer) renderer->SetEnabled(false);
  if (engine::Collider* collider = view.Collider.Get())
    collider->GetObject().AddComponent<DelayedColliderDisabler>(*collider, kColliderDisableDelay);
  if (!fx) return;
  // The effect outlives the hidden ball.
  fx->GetTransform().SetParent(view.GetTransform().Parent(), true);
  if (FxDelayedDestroier* destroier = view.FxDelayedDestroier.Get()) destroier->DelayedDestroy();
}

void BallCollisionTracker::DirectHit(Bullet& bullet, const BulletView& view,
                                     const engine::RaycastHit& hit) {
  ecs::World& world = *_world;
  ecs::Entity target = bridge::ResolveEntity(&hit.Collider->GetObject());
  if (!world.IsAlive(target)) return;
  if (world.Has<HitZone>(target)) {
    // A ball releases hit zones once in its life, however often it passes them.
    if (bullet.TouchedHitTrigger) return;
    bullet.TouchedHitTrigger = true;
  }
  world.Add<BulletHit>(target);
  AddElements(world, target, view);
}

}  // namespace game
