#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/render/ParticleSystem.h"

namespace game {

// The look of the player's slingshot: where a loaded ball sits, its pull and release
// animation and its launch effects. Its transform is what aiming turns.
class SlinghshotView final : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> ShootAudioSource;
  engine::Ref<engine::ParticleSystem> ShootParticleSystem;
  engine::TransformRef BulletSpawnPoint;
  engine::Ref<engine::Animator> Animator;
  std::string StartAimAnimKey = "StartAim";
  std::string EndAimAnimKey = "EndAim";
  bool HasParticles = false;
  bool HasSound = false;

  template <class D>
  static void Describe(D& d) {
    d.Field("ShootAudioSource", &SlinghshotView::ShootAudioSource);
    d.Field("ShootParticleSystem", &SlinghshotView::ShootParticleSystem);
    d.Field("BulletSpawnPoint", &SlinghshotView::BulletSpawnPoint);
    d.Field("Animator", &SlinghshotView::Animator);
    d.Field("StartAimAnimKey", &SlinghshotView::StartAimAnimKey);
    d.Field("EndAimAnimKey", &SlinghshotView::EndAimAnimKey);
    d.Field("HasParticles", &SlinghshotView::HasParticles);
    d.Field("HasSound", &SlinghshotView::HasSound);
  }

  // The pull animation.
  void StartAim();
  // The release animation.
  void EndAim();
  // For animation events: the launch sound, then the launch effect.
  void PlayShootEffects();
  // Where balls start: the spawn point, or the view itself when the template has none.
  engine::Transform& SpawnPoint() const;
};

}  // namespace game
