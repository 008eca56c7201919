/*
 * Starts, tracks and stops one source's voices on the current audio device. Play keeps a single
 * main voice in _voice, while PlayOneShot adds to _oneShots. Ended one-shots are dropped only when
 * IsPlaying or PlayOneShot asks the device about them. Disabling or destroying the source stops
 * whatever it still holds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

AudioSource::~AudioSource() {
  Stop();
}

VoiceParams AudioSource::Params(std::shared_ptr<AudioClip> clip, float volume) const {
  VoiceParams p;
  p.Clip = std::move(clip);
  p.Volume = std::clamp(volume, 0.0f, 1.0f);
  p.Output = Output;
  return p;
}

void AudioSource::Play() {
  IAudioDevice& device = Audio::Device();
  if (_voice) device.Stop(_voice);
  VoiceParams p = Params(Clip, Volume);
  p.Loop = Loop;
  // Kept unclamped because Update compares it with the raw field: a Volume of 3 plays at 1 and is
  // not sent again each frame.
  _voiceVolume = Volume;
  _voice = device.Play(std::move(p));
}

void AudioSource::Stop() {
  // A source that never played (a template's) may go after its runtime's audio did.
  if (!_voice && _oneShots.empty()) return;
  IAudioDevice& device = Audio::Device();
  if (_voice) device.Stop(_voice);
  for (VoiceId id : _oneShots) device.Stop(id);
  _voice = 0;
  _oneShots.clear();
}

bool AudioSource::IsPlaying() {
  IAudioDevice& device = Audio::Device();
  std::erase_if(_oneShots, [&](VoiceId id) { return !device.IsPlaying(id); });
  if (_voice && !device.IsPlaying(_voice)) _voice = 0;
  return _voice || !_oneShots.empty();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  IAudioDevice& device = Audio::Device();
  std::erase_if(_oneShots, [&](VoiceId id) { return !device.IsPlaying(id); });
  // An id of 0 means nothing started, so it is not kept. The scaled volume stays as given here,
  // since Update adjusts only _voice.
  if (VoiceId id = device.Play(Params(std::move(clip), Volume * volumeScale)))
    _oneShots.push_back(id);
}

float AudioSource::Time() {
  return _voice ? Audio::Device().Time(_voice) : 0.0f;
}

void AudioSource::OnEnable() {
  if (PlayOnAwake && Clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::Update() {
  if (_voice && Volume != _voiceVolume) {
    _voiceVolume = Volume;
    Audio::Device().SetVolume(_voice, std::clamp(Volume, 0.0f, 1.0f));
  }
}

}  // namespace engine
