/*
 * Turns drag and release input into a ball's flight while a game-play state exists. A drag start
 * takes one ball from the session count and holds it, kinematic, at the slingshot's spawn point; a
 * release frees the ball not yet launched and gives it its speed. Init has to run before the first
 * load, because the ball factory gets its world there.
 */
#include "game/shooting/ShootingSystem.h"

#include "bridge/time/DestroyTag.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/TransformTweens.h"
#include "game/shooting/BulletView.h"
#include "game/shooting/SlinghshotView.h"
#include "game/world/LevelObjectComponents.h"
#include "ui/settings/PlayerSettings.h"

namespace game {

ShootingSystem::ShootingSystem(std::shared_ptr<economy::PlayerInventory> inventory,
                               std::shared_ptr<const ShootingConfig> config)
    : _config(config ? std::move(config) : std::make_shared<const ShootingConfig>()),
      _ballFactory(std::move(inventory)) {}

void ShootingSystem::Init(ecs::Systems&) {
  _ballFactory.SetWorld(*_world);
}

void ShootingSystem::Run(ecs::Systems&) {
  if (_gameplayState.IsEmpty()) return;
  if (!_dragStart.IsEmpty()) Load();
  if (!_up.IsEmpty()) Launch();
}

void ShootingSystem::Load() {
  for (ecs::Entity e : _slingshot) {
    const Slingshot& slingshot = _slingshot.Get<Slingshot>(e);
    // A second drag start without a release keeps the ball already loaded and costs nothing, but
    // the pull animation is still triggered.
    if (_session->RemainingBullets > 0 && _bullet.IsEmpty()) LoadInto(slingshot);
    if (SlinghshotView* view = slingshot.View.Get()) view->StartAim();
  }
}

void ShootingSystem::LoadInto(const Slingshot& slingshot) {
  SlinghshotView* sling = slingshot.View.Get();
  if (!sling) return;
  _session->RemainingBullets -= 1;
  ecs::Entity e = _ballFactory.Create(sling->SpawnPoint());
  if (e.IsNull()) return;
  Bullet& bullet = _world->Get<Bullet>(e);
  BulletView& view = *bullet.View;
  if (engine::Rigidbody* body = view.Rigidbody.Get()) body->SetKinematic(true);
  // Stores the transform rather than its present direction, so Launch reads the aim as it stands
  // at release.
  bullet.ForwardShoot = &sling->GetTransform();
  engine::Transform& transform = view.GetTransform();
  transform.SetLocalPosition({0, 0, 0});
  bullet.TouchedHitTrigger = false;
  // The clone's own scale is the target of the growth, so it must be read before the shrink: the
  // ball starts at 0.05 on each axis and reaches this scale in 0.25 seconds.
  const engine::Vec3 scale = transform.LocalScale();
  transform.SetLocalScale(engine::Vec3(LoadedScale));
  engine::tween::Scale(transform, scale, GrowTime);
}

void ShootingSystem::Launch() {
  // Taken before the loop, since LaunchedBullet excludes a ball from the _bullet filter; the
  // slingshot's sound further down still needs the answer.
  hasBullet = !_bullet.IsEmpty();
  if (hasBullet && _settings->VibroEnbaled)
    engine::Haptics::Play(engine::HapticPattern::LightImpact);
  ecs::World& world = *_world;
  for (ecs::Entity e : _bullet) {
    Bullet& bullet = _bullet.Get<Bullet>(e);
    if (BulletView* view = bullet.View.Get()) {
      view->GetTransform().SetParent(nullptr, true);
      if (engine::Rigidbody* body = view->Rigidbody.Get()) {
        // Ends the kinematic hold set in LoadInto before the launch velocity is given.
        body->SetKinematic(false);
        const engine::Vec3 forward =
            bullet.ForwardShoot ? bullet.ForwardShoot->Forward() : view->GetTransform().Forward();
        body->SetVelocity(forward * _config->BulletSpeed);
      }
      if (view->HasParticles && view->ShootParticle) view->ShootParticle->Play();
      if (engine::Object* extra = view->EnableOnShoot.Get()) extra->SetActive(true);
    }
    world.Add<LaunchedBullet>(e);
    world.Add<TrackFallOff>(e);
    world.Add<bridge::DestroyTag>(e).DestroyTime = _config->BulletLifeTime;
  }
  for (ecs::Entity e : _slingshot) {
    SlinghshotView* view = _slingshot.Get<Slingshot>(e).View.Get();
    if (!view) continue;
    if (view->HasParticles && view->ShootParticleSystem) {
      view->ShootParticleSystem->Stop();
      view->ShootParticleSystem->Play();
    }
    // Launching only happens in game play, so the state needs no second look here.
    if (hasBullet && view->HasSound && _settings->SoundsEnabled && view->ShootAudioSource)
      view->ShootAudioSource->Play();
    view->EndAim();
  }
}

}  // namespace game
