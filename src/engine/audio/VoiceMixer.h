#pragma once

#include <mutex>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The sound output's voices and the code that mixes them into an interleaved float buffer at
// the device's rate and channel count (clips are resampled linearly, mono spread to both
// sides). Main-thread calls and the audio thread's Mix share one lock.
class VoiceMixer {
 public:
  VoiceMixer(int deviceRate, int deviceChannels);

  VoiceId Play(VoiceParams params);
  void Stop(VoiceId voice);
  bool IsPlaying(VoiceId voice);
  float Time(VoiceId voice);
  void SetVolume(VoiceId voice, float volume);
  int PlayingCount();

  // Writes `frames` frames of output, advancing every voice; finished voices stop.
  void Mix(float* out, int frames);

  int DeviceRate() const { return _rate; }
  int DeviceChannels() const { return _channels; }

 private:
  struct Voice {
    VoiceId Id = 0;
    VoiceParams Params;
    double Position = 0;  // In clip frames.
    double Step = 1;      // Clip frames per device frame.
    bool Done = false;
  };
  Voice* Find(VoiceId id);
  void MixVoice(Voice& v, float* out, int frames);
  // Frees finished voices; runs on the main thread so clips are never released by the mixer.
  void Collect();

  std::mutex _lock;
  std::vector<Voice> _voices;
  VoiceId _next = 0;
  int _rate;
  int _channels;
};

}  // namespace engine
