#pragma once

#include <memory>

namespace engine {
class AudioMixer;
}

namespace gameui {

// The player's sound and vibration switches, kept in the preference store. Sound is applied
// to the master mixer; code that plays haptics asks VibroEnbaled first.
class PlayerSettings {
 public:
  static constexpr const char* VibroKey = "vibro_enabled";
  static constexpr const char* SoundsKey = "sounds_enabled";
  static constexpr const char* SoundVolumeParameter = "SoundVolume";
  static constexpr float SoundOnDecibels = 0.0f;
  static constexpr float SoundOffDecibels = -80.0f;

  // Loads the settings and applies the sound setting to `mixer` (which may be null).
  explicit PlayerSettings(std::shared_ptr<engine::AudioMixer> mixer);

  bool VibroEnbaled = true;
  bool SoundsEnabled = true;

  // A missing key reads as on, and so does a value that is not an integer (logged); any other
  // stored value but 1 reads as off.
  void Load();
  // Writes both switches as 1 or 0 and flushes the preference store.
  void Save();
  // Sets the mixer's "SoundVolume" to 0 dB with sound on, -80 dB with it off.
  void UpdateSound();

 private:
  std::shared_ptr<engine::AudioMixer> _mixer;
};

}  // namespace gameui
