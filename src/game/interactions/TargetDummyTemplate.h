/*
 * Declares the authored data of a target dummy and the two hooks that bring it to life. Describe
 * lists the base fields and the authored ones; Awake fills the animator and rb references from the
 * object's own components, and OnSpawn copies the data into entity components.
 */
#pragma once

#include <memory>

#include "bridge/viewhub/ViewElement.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "game/interactions/RagdollComponent.h"

namespace game {

// A target dummy of a level: standing and fidgeting until something knocks it down.
class TargetDummyTemplate final : public bridge::ViewElement {
 public:
  // A walking dummy sets it, so leaving its start point never kills it.
  bool dontTrackPosition = false;
  engine::TransformRef FXPoint;

  // A new authored field has to be added here as well as declared below. The animator and rb are
  // left out because Awake finds them.
  template <class D>
  static void Describe(D& d) {
    ViewElement::Describe(d);
    d.Field("dontTrackPosition", &TargetDummyTemplate::dontTrackPosition);
    d.Field("FXPoint", &TargetDummyTemplate::FXPoint);
    d.Field("_ragdoll", &TargetDummyTemplate::_ragdoll);
    d.Field("_audioSource", &TargetDummyTemplate::_audioSource);
    d.Field("_fireFx", &TargetDummyTemplate::_fireFx);
    d.Field("_renderer", &TargetDummyTemplate::_renderer);
    d.Field("_burnedMaterial", &TargetDummyTemplate::_burnedMaterial);
    d.Field("_iceBlock", &TargetDummyTemplate::_iceBlock);
    d.Field("_iceFx", &TargetDummyTemplate::_iceFx);
    d.Field("_electroFx", &TargetDummyTemplate::_electroFx);
    d.Field("_shockedMaterial", &TargetDummyTemplate::_shockedMaterial);
    d.Field("_shockAnimationTime", &TargetDummyTemplate::_shockAnimationTime);
  }

  void Awake() override;

 protected:
  void OnSpawn(ecs::Entity entity, ecs::World& world) override;

 private:
  // The authored value; OnSpawn copies it to the entity and switches the mode on that copy, not on
  // this one.
  RagdollComponent _ragdoll;
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Ref<engine::Object> _fireFx;
  // Shared by the burn and shock components, which each bring their own material for it.
  engine::Ref<engine::RendererComponent> _renderer;
  std::shared_ptr<engine::Material> _burnedMaterial;
  engine::Ref<engine::Object> _iceBlock;
  engine::Ref<engine::Object> _iceFx;
  engine::Ref<engine::Object> _electroFx;
  std::shared_ptr<engine::Material> _shockedMaterial;
  // Becomes the ShockTimer of the entity's Conductivable; 1 unless authored otherwise.
  float _shockAnimationTime = 1;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Rigidbody> rb;
};

}  // namespace game
