/*
 * Plays the slingshot's aiming animations and launch effects, and tells where a ball is placed; a
 * missing animator, sound or effect is skipped.
 */
#include "game/shooting/SlinghshotView.h"

namespace game {

void SlinghshotView::StartAim() {
  engine::Animator* animator = Animator.Get();
  if (!animator) return;
  // Clears a release trigger not yet consumed, so it can't fire after this pull; EndAim does the
  // reverse.
  animator->ResetTrigger(EndAimAnimKey);
  animator->SetTrigger(StartAimAnimKey);
}

void SlinghshotView::EndAim() {
  engine::Animator* animator = Animator.Get();
  if (!animator) return;
  animator->ResetTrigger(StartAimAnimKey);
  animator->SetTrigger(EndAimAnimKey);
}

void SlinghshotView::PlayShootEffects() {
  if (engine::AudioSource* audio = ShootAudioSource.Get()) audio->Play();
  if (engine::ParticleSystem* particles = ShootParticleSystem.Get()) particles->Play();
}

engine::Transform& SlinghshotView::SpawnPoint() const {
  engine::Transform* point = BulletSpawnPoint.Get();
  return point ? *point : GetTransform();
}

}  // namespace game
