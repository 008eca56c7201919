/*
 * Carries the two switches between the preference store and memory, and the sound switch on to the
 * mixer. Changing a field alone does neither: callers follow it with UpdateSound and Save.
 */
#include "ui/settings/PlayerSettings.h"

#include "engine/audio/AudioMixer.h"
#include "engine/platform/PrefsStore.h"

namespace gameui {

PlayerSettings::PlayerSettings(std::shared_ptr<engine::AudioMixer> mixer)
    : _mixer(std::move(mixer)) {
  Load();
  // Must come after Load; otherwise the mixer would get the default "on" volume even when 0 is
  // stored.
  UpdateSound();
}

void PlayerSettings::Load() {
  const engine::PrefsStore& store = engine::Prefs::Store();
  VibroEnbaled = store.Read("PlayerSettings", VibroKey, 1) == 1;
  SoundsEnabled = store.Read("PlayerSettings", SoundsKey, 1) == 1;
}

void PlayerSettings::Save() {
  engine::Prefs::SetInt(VibroKey, VibroEnbaled ? 1 : 0);
  engine::Prefs::SetInt(SoundsKey, SoundsEnabled ? 1 : 0);
  engine::Prefs::Save();
}

void PlayerSettings::UpdateSound() {
  // A mixer without the parameter says so itself.
  if (_mixer)
    _mixer->SetFloat(SoundVolumeParameter, SoundsEnabled ? SoundOnDecibels : SoundOffDecibels);
}

}  // namespace gameui
