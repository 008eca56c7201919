#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "game/interactions/SoundsCollections.h"

namespace game {

// Knocks once: a random clip on the object's first physical contact, then it removes itself.
class HitSoundPlayer final : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;

  template <class D>
  static void Describe(D& d) {
    d.Field("_source", &HitSoundPlayer::_source);
    d.Field("_sounds", &HitSoundPlayer::_sounds);
  }

  engine::Ref<engine::AudioSource> _source;
  std::shared_ptr<SoundsCollections> _sounds;

 private:
  bool _played = false;
};

}  // namespace game
