#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Runtime.h"

namespace engine {

class AudioClip;
class AudioMixer;

using VoiceId = std::uint32_t;  // 0 is no voice.

struct VoiceParams {
  std::shared_ptr<const AudioClip> Clip;
  float Volume = 1;
  bool Loop = false;
  std::shared_ptr<const AudioMixer> Output;  // Null: not attenuated by any mixer.
};

// What sources ask of the sound output. A voice plays one clip from its start until it ends,
// loops, or is stopped. Main thread only.
class IAudioDevice {
 public:
  // Voices a device keeps room for from the start, so playing a sound in a frame does not
  // allocate; more still play.
  static constexpr int kReservedVoices = 64;

  virtual ~IAudioDevice() = default;
  // 0 when the clip is missing or empty.
  virtual VoiceId Play(VoiceParams params) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) = 0;
  // Seconds into the clip; 0 for a voice that is not playing.
  virtual float Time(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual int PlayingCount() = 0;
  // True when nothing reaches a speaker (the null device).
  virtual bool Headless() const = 0;
};

// The runtime's sound output.
class AudioModule final : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::Audio;
  // Null: a null device (nothing reaches a speaker).
  explicit AudioModule(std::unique_ptr<IAudioDevice> device = nullptr);
  ~AudioModule() override;
  IAudioDevice& Device() { return *_device; }

 private:
  std::unique_ptr<IAudioDevice> _device;
};

// The current runtime's sound output.
class Audio {
 public:
  static IAudioDevice& Device() { return Runtime::Current<AudioModule>().Device(); }
};

}  // namespace engine
