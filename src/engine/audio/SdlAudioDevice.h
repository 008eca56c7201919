#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceMixer.h"

namespace engine {

// Sound through SDL's audio output. Our VoiceMixer does the mixing in SDL's callback, in
// whatever rate the device prefers, as 32-bit float.
class SdlAudioDevice final : public IAudioDevice {
 public:
  // Opens the default output; null (logged) when there is none, so the caller can fall back
  // to the null device.
  static std::unique_ptr<SdlAudioDevice> Open();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  VoiceId Play(VoiceParams params) override { return _mixer->Play(std::move(params)); }
  void Stop(VoiceId voice) override { _mixer->Stop(voice); }
  bool IsPlaying(VoiceId voice) override { return _mixer->IsPlaying(voice); }
  float Time(VoiceId voice) override { return _mixer->Time(voice); }
  void SetVolume(VoiceId voice, float volume) override { _mixer->SetVolume(voice, volume); }
  int PlayingCount() override { return _mixer->PlayingCount(); }
  bool Headless() const override { return false; }

  // Silences the output while the application is in the background.
  void SetPaused(bool paused);
  int Rate() const { return _mixer->DeviceRate(); }
  int Channels() const { return _mixer->DeviceChannels(); }

 private:
  SdlAudioDevice() = default;
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t _device = 0;
  std::unique_ptr<VoiceMixer> _mixer;  // Made once the device's format is known.
};

}  // namespace engine
