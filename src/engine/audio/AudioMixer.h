#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

struct ExposedParameter {
  std::string Name;
  float Value = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("name", &ExposedParameter::Name);
    d.Field("value", &ExposedParameter::Value);
  }
};

// A mixer that sources route their output through. It exposes named float parameters; the
// one named by "volumeParameter" (default "SoundVolume") is the mixer's attenuation in dB,
// where 0 dB leaves the sound as it is and -80 dB or less silences it.
class AudioMixer : public Asset {
 public:
  static constexpr float SilentDecibels = -80.0f;
  static constexpr float MaxDecibels = 20.0f;

  AudioMixer();

  // False when the mixer exposes no parameter of that name (the value is then unchanged).
  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value) const;
  // Adds a parameter, or sets it when it exists.
  void Expose(std::string name, float value);

  // The linear gain of the volume parameter. Safe to read from the audio thread.
  float Gain() const { return _gain.load(std::memory_order_relaxed); }
  static float DecibelsToGain(float decibels);

  void OnLoaded() override;

  template <class D>
  static void Describe(D& d) {
    d.Field("exposedParameters", &AudioMixer::_parameters);
    d.Field("volumeParameter", &AudioMixer::_volumeParameter);
  }

 private:
  ExposedParameter* Find(std::string_view name);
  void UpdateGain();

  std::vector<ExposedParameter> _parameters;
  std::string _volumeParameter = "SoundVolume";
  std::atomic<float> _gain{1.0f};
};

}  // namespace engine
