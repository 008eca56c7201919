#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays nothing but keeps time: a voice is playing until its clip's length has passed on the
// runtime's unscaled clock, so headless runs see sounds start and end as a speaker would.
class NullAudioDevice final : public IAudioDevice {
 public:
  NullAudioDevice() { _voices.reserve(kReservedVoices); }
  VoiceId Play(VoiceParams params) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) override;
  float Time(VoiceId voice) override;
  void SetVolume(VoiceId, float) override {}
  int PlayingCount() override;
  bool Headless() const override { return true; }

 private:
  struct Voice {
    VoiceId Id;
    double Start;
    double Length;
    bool Loop;
  };
  Voice* Find(VoiceId id);
  void Prune();

  std::vector<Voice> _voices;
  VoiceId _next = 0;
};

}  // namespace engine
