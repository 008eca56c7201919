/*
 * Builds sounds by summing voices into a float buffer. Silence fixes the length, the Add functions
 * mix on top of what is there and stop at the buffer's end, and Finish comes last because it
 * scales by the loudest sample of the whole mix.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {
namespace {

constexpr float TwoPi = 6.28318530717958647692f;

// Equal steps of u multiply the frequency by equal ratios: from 160 to 55 Hz, u = 0.5 gives about
// 94. Neither end may be zero.
float Glide(Sweep s, float u) {
  return s.From * std::pow(s.To / s.From, u);
}

float Shape(Wave wave, float phase) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(TwoPi * phase);
    case Wave::Square:
      return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Triangle:
      return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    case Wave::Saw:
      return 2.0f * phase - 1.0f;
  }
  return 0;
}

int ToIndex(float seconds) {
  return static_cast<int>(std::lround(seconds * Rate));
}

}  // namespace

// Both branches give Level at t = Attack. A zero Attack never reaches the division.
float Envelope::operator()(float t) const {
  if (t < 0) return 0;
  if (t < Attack) return Level * t / Attack;
  // exp(-6.9) is -60 dB.
  return Level * std::exp(-6.9f * (t - Attack) / Decay);
}

float Noise::Next() {
  // Unsigned overflow supplies the modulus of 2^32.
  _state = _state * 1664525u + 1013904223u;
  // The upper 24 bits fit a float exactly.
  return static_cast<float>(_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

float Noise::Uniform(float lo, float hi) {
  return lo + (hi - lo) * (Next() * 0.5f + 0.5f);
}

Buffer Silence(float seconds) {
  return Buffer(static_cast<size_t>(ToIndex(seconds)), 0.0f);
}

void AddTone(Buffer& b, float start, float length, Wave wave, Sweep pitch, Envelope env,
             float vibratoHz, float vibratoDepth) {
  const int first = ToIndex(start);
  const int count = ToIndex(length);
  float phase = 0;
  for (int i = 0; i < count && first + i < static_cast<int>(b.size()); ++i) {
    const float t = static_cast<float>(i) / Rate;
    float hz = Glide(pitch, t / length);
    if (vibratoHz > 0) hz *= 1.0f + vibratoDepth * std::sin(TwoPi * vibratoHz * t);
    b[first + i] += Shape(wave, phase) * env(t);
    // Phase is accumulated, not computed from t, so a gliding pitch causes no jumps in the wave.
    phase = std::fmod(phase + hz / Rate, 1.0f);
  }
}

void AddNoise(Buffer& b, Noise& noise, float start, float length, Sweep cutoff, Envelope env,
              bool bandPass) {
  const int first = ToIndex(start);
  const int count = ToIndex(length);
  // A state-variable filter: low-pass and band-pass outputs of one resonator, run twice per
  // sample so it stays stable up to the highest cutoff used.
  float low = 0, band = 0;
  const float damping = bandPass ? 0.5f : 1.2f;
  for (int i = 0; i < count && first + i < static_cast<int>(b.size()); ++i) {
    const float t = static_cast<float>(i) / Rate;
    const float hz = std::min(Glide(cutoff, t / length), 5000.0f);
    // Twice the rate matches the two passes per sample; at the 5000 Hz cap f is about 0.70.
    const float f = 2.0f * std::sin(3.14159265f * hz / (2 * Rate));
    const float input = noise.Next();
    for (int pass = 0; pass < 2; ++pass) {
      const float high = input - low - damping * band;
      band += f * high;
      low += f * band;
    }
    b[first + i] += (bandPass ? band : low) * env(t);
  }
}

engine::PcmSound Finish(const Buffer& b, float peak) {
  float top = 0;
  for (float s : b) top = std::max(top, std::abs(s));
  // A silent buffer stays silent instead of dividing by zero.
  const float scale = top > 0 ? peak / top : 0;
  const int fade = std::min<int>(static_cast<int>(b.size()), Rate / 200);
  engine::PcmSound sound{Rate, 1, {}};
  sound.Samples.resize(b.size());
  for (size_t i = 0; i < b.size(); ++i) {
    float s = b[i] * scale;
    const size_t left = b.size() - i;
    // With the full fade of 110 samples the factor falls from 109/110 to 0, so the sound ends on
    // exactly zero.
    if (left <= static_cast<size_t>(fade)) s *= static_cast<float>(left - 1) / fade;
    sound.Samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
  }
  return sound;
}

}  // namespace sfxgen
