#include "game/interactions/HitSoundPlayer.h"

namespace game {

void HitSoundPlayer::OnCollisionEnter(const engine::Collision&) {
  // Contacts of the same step may still arrive after the removal was asked for.
  if (_played) return;
  _played = true;
  if (engine::AudioSource* source = _source.Get(); source && _sounds) {
    source->Clip = _sounds->GetRandom();
    source->Play();
  }
  engine::Destroy(this);
}

}  // namespace game
