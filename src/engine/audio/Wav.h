#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// 16-bit PCM sound, interleaved when stereo.
struct PcmSound {
  int SampleRate = 22050;
  int Channels = 1;
  std::vector<std::int16_t> Samples;

  int Frames() const { return Channels > 0 ? static_cast<int>(Samples.size()) / Channels : 0; }
  float Seconds() const {
    return SampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(SampleRate) : 0.0f;
  }
};

// Reads a RIFF/WAVE image of 8- or 16-bit PCM, mono or stereo (8-bit is widened). On failure
// returns false and says why in `error`.
bool DecodeWav(const std::uint8_t* data, std::size_t size, PcmSound& out, std::string& error);
bool ReadWavFile(const std::string& path, PcmSound& out, std::string& error);
// A canonical 44-byte-header WAV image of the sound.
std::vector<std::uint8_t> EncodeWav(const PcmSound& sound);
bool WriteWavFile(const std::string& path, const PcmSound& sound);

}  // namespace engine
