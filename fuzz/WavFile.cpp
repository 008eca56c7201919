// Reads any bytes as a WAV file; a sound that decodes encodes and decodes again to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/audio/Wav.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::PcmSound sound;
  std::string error;
  if (!engine::DecodeWav(data, size, sound, error)) return 0;
  std::vector<std::uint8_t> encoded = engine::EncodeWav(sound);
  engine::PcmSound again;
  if (!engine::DecodeWav(encoded.data(), encoded.size(), again, error) ||
      again.Samples != sound.Samples || again.Channels != sound.Channels ||
      again.SampleRate != sound.SampleRate)
    abort();
  return 0;
}
