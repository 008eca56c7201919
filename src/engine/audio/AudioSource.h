#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays clips through the installed audio device. Sound is not spatial: every source is heard
// at its volume, attenuated by its output mixer. Playback runs on real (unscaled) time.
class AudioSource : public Behaviour {
 public:
  std::shared_ptr<AudioClip> Clip;
  float Volume = 1;  // 0..1; changes reach a playing clip within the frame.
  bool Loop = false;
  // Starts the clip whenever the source becomes active and enabled.
  bool PlayOnAwake = true;
  std::shared_ptr<AudioMixer> Output;

  ~AudioSource() override;

  // Restarts the clip from its beginning.
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  // True while the clip or a one-shot of this source is playing.
  bool IsPlaying();
  // Plays `clip` once on top of whatever plays; Stop ends it too.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  // Seconds into the clip started by Play, 0 when it is not playing.
  float Time();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  template <class D>
  static void Describe(D& d) {
    d.Field("clip", &AudioSource::Clip);
    d.Field("volume", &AudioSource::Volume);
    d.Field("loop", &AudioSource::Loop);
    d.Field("playOnAwake", &AudioSource::PlayOnAwake);
    d.Field("output", &AudioSource::Output);
  }

 private:
  VoiceParams Params(std::shared_ptr<AudioClip> clip, float volume) const;

  VoiceId _voice = 0;
  float _voiceVolume = 1;
  std::vector<VoiceId> _oneShots;
};

}  // namespace engine
