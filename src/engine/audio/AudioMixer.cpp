/*
 * Keeps a mixer's named parameters and turns the one chosen as volume into a linear gain.
 * SetFloat, Expose and OnLoaded finish by storing that gain in an atomic, so a reader on the audio
 * thread needs one float and not the parameter list.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioMixer::AudioMixer() {
  _parameters.push_back({_volumeParameter, 0.0f});
}

float AudioMixer::DecibelsToGain(float decibels) {
  if (!(decibels > SilentDecibels)) return 0.0f;  // Also NaN.
  // Twenty dB is a factor of ten in amplitude: -20 gives 0.1, 0 gives 1, and anything above 20 is
  // held at 10.
  return std::pow(10.0f, std::min(decibels, MaxDecibels) / 20.0f);
}

namespace {

// The return type follows the list's constness, so GetFloat can share this. The first match wins
// if names repeat.
template <class List>
auto FindIn(List& list, std::string_view name) -> decltype(&list[0]) {
  for (auto& p : list)
    if (p.Name == name) return &p;
  return nullptr;
}

}  // namespace

ExposedParameter* AudioMixer::Find(std::string_view name) {
  return FindIn(_parameters, name);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  ExposedParameter* p = Find(name);
  if (!p) {
    Log::Warning("Audio mixer " + Key() + " exposes no parameter \"" + std::string(name) + "\"");
    return false;
  }
  p->Value = value;
  UpdateGain();
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  const ExposedParameter* p = FindIn(_parameters, name);
  if (!p) return false;
  value = p->Value;
  return true;
}

void AudioMixer::Expose(std::string name, float value) {
  if (ExposedParameter* p = Find(name))
    p->Value = value;
  else
    _parameters.push_back({std::move(name), value});
  UpdateGain();
}

void AudioMixer::UpdateGain() {
  ExposedParameter* volume = Find(_volumeParameter);
  _gain.store(volume ? DecibelsToGain(volume->Value) : 1.0f, std::memory_order_relaxed);
}

void AudioMixer::OnLoaded() {
  // An empty volume name adds nothing; UpdateGain then uses a gain of 1 unless a parameter is
  // itself unnamed.
  if (!_volumeParameter.empty() && !Find(_volumeParameter)) {
    Log::Warning("Audio mixer " + Key() + ": volume parameter \"" + _volumeParameter +
                 "\" is not exposed; exposing it at 0 dB");
    _parameters.push_back({_volumeParameter, 0.0f});
  }
  UpdateGain();
}

}  // namespace engine
