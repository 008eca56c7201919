/*
 * Resamples the playing voices and sums them into the device's buffer. The main thread adds voices
 * and marks stopped ones Done; Mix advances the rest and marks those that run out, all under
 * _lock. Done voices stay listed until Play or PlayingCount collects them, so their clip
 * references are not dropped inside Mix.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

VoiceMixer::VoiceMixer(int deviceRate, int deviceChannels)
    : _rate(std::max(1, deviceRate)), _channels(std::clamp(deviceChannels, 1, 8)) {
  _voices.reserve(IAudioDevice::kReservedVoices);
}

VoiceId VoiceMixer::Play(VoiceParams params) {
  if (!params.Clip || params.Clip->SampleFrames() == 0) return 0;
  std::lock_guard guard(_lock);
  Collect();
  Voice v;
  v.Id = ++_next;
  // A 22050 Hz clip on a 48000 Hz device moves about 0.46 clip frames per output frame. This must
  // be read before params is moved from.
  v.Step = static_cast<double>(params.Clip->Frequency()) / _rate;
  v.Params = std::move(params);
  _voices.push_back(std::move(v));
  return _next;
}

// The caller must hold _lock, and may use the pointer only while it does. Done voices count as
// absent.
VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
  for (Voice& v : _voices)
    if (v.Id == id && !v.Done) return &v;
  return nullptr;
}

void VoiceMixer::Collect() {
  std::erase_if(_voices, [](const Voice& v) { return v.Done; });
}

void VoiceMixer::Stop(VoiceId voice) {
  std::lock_guard guard(_lock);
  if (Voice* v = Find(voice)) v->Done = true;
}

bool VoiceMixer::IsPlaying(VoiceId voice) {
  std::lock_guard guard(_lock);
  return Find(voice) != nullptr;
}

float VoiceMixer::Time(VoiceId voice) {
  std::lock_guard guard(_lock);
  const Voice* v = Find(voice);
  // Position counts clip frames, so the clip's own rate applies: 11025 at 22050 Hz is 0.5 seconds.
  return v ? static_cast<float>(v->Position / v->Params.Clip->Frequency()) : 0.0f;
}

void VoiceMixer::SetVolume(VoiceId voice, float volume) {
  std::lock_guard guard(_lock);
  if (Voice* v = Find(voice)) v->Params.Volume = volume;
}

int VoiceMixer::PlayingCount() {
  std::lock_guard guard(_lock);
  Collect();
  return static_cast<int>(_voices.size());
}

void VoiceMixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * _channels, 0.0f);
  std::lock_guard guard(_lock);
  for (Voice& v : _voices)
    if (!v.Done) MixVoice(v, out, frames);
  for (int i = 0; i < frames * _channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void VoiceMixer::MixVoice(Voice& v, float* out, int frames) {
  const PcmSound& sound = v.Params.Clip->Sound();
  const int length = sound.Frames();
  const int channels = sound.Channels;
  // Dividing by 32768 brings 16-bit samples into -1..1. The mixer's gain is read once per buffer,
  // so a change is heard from the next one.
  const float gain =
      v.Params.Volume * (v.Params.Output ? v.Params.Output->Gain() : 1.0f) / 32768.0f;
  auto sample = [&](int frame, int channel) {
    // Interpolating at the last frame asks for the one after it: a loop blends into its start,
    // other clips into silence.
    if (frame >= length) {
      if (!v.Params.Loop) return 0.0f;
      frame %= length;
    }
    return static_cast<float>(sound.Samples[static_cast<size_t>(frame) * channels + channel]);
  };
  for (int f = 0; f < frames; ++f) {
    if (v.Position >= length) {
      if (!v.Params.Loop) {
        v.Done = true;
        return;
      }
      // Keeps the fraction so loops do not drift: 100.25 in a 100-frame clip becomes 0.25.
      v.Position = std::fmod(v.Position, length);
    }
    const int i = static_cast<int>(v.Position);
    const float t = static_cast<float>(v.Position - i);
    for (int c = 0; c < _channels; ++c) {
      // Output channels beyond the clip's repeat its last one; a mono output takes only a stereo
      // clip's first.
      const int from = std::min(c, channels - 1);
      const float a = sample(i, from), b = sample(i + 1, from);
      out[f * _channels + c] += (a + (b - a) * t) * gain;
    }
    v.Position += v.Step;
  }
  // Marking it now lets IsPlaying turn false without waiting for another buffer.
  if (!v.Params.Loop && v.Position >= length) v.Done = true;
}

}  // namespace engine
