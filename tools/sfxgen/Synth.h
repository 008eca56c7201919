#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/Wav.h"

namespace sfxgen {

constexpr int Rate = 22050;

// A mono buffer of float samples at Rate, built up by adding voices into it.
using Buffer = std::vector<float>;

enum class Wave { Sine, Square, Triangle, Saw };

// Exponential glide from `from` to `to` Hz over the tone's length.
struct Sweep {
  float From, To;
};

// Attack to full level, then an exponential fall to -60 dB over `decay` seconds.
struct Envelope {
  float Attack = 0.002f;
  float Decay = 0.2f;
  float Level = 1;
  float operator()(float t) const;
};

// Deterministic noise (a fixed linear congruential generator), so files repeat byte for byte.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : _state(seed) {}
  float Next();  // -1..1
  float Uniform(float lo, float hi);

 private:
  std::uint32_t _state;
};

Buffer Silence(float seconds);
// Adds a tone starting at `start` seconds.
void AddTone(Buffer& b, float start, float length, Wave wave, Sweep pitch, Envelope env,
             float vibratoHz = 0, float vibratoDepth = 0);
// Adds noise through a resonant low-pass whose cutoff glides; `bandPass` keeps only the band
// around the cutoff.
void AddNoise(Buffer& b, Noise& noise, float start, float length, Sweep cutoff, Envelope env,
              bool bandPass = false);
// Scales to a peak of `peak`, fades the last few milliseconds out and converts to 16-bit.
engine::PcmSound Finish(const Buffer& b, float peak = 0.9f);

}  // namespace sfxgen
