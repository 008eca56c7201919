/*
 * Converts between WAV files and PcmSound's 16-bit samples. Reading loads the whole file, walks
 * its chunks, remembers the format from "fmt " and finishes at the first "data" chunk. Writing
 * builds the header and samples in one buffer before any file is opened. Decoding failures return
 * false with a reason in the error string, which the caller may log.
 */
#include "engine/audio/Wav.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

std::uint32_t U32(const std::uint8_t* p) {
  // The top byte is made unsigned before shifting, as a value of 128 or more would reach the sign
  // bit of an int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Little-endian writes into a buffer sized up front.
std::uint8_t* Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) *p++ = static_cast<std::uint8_t>(v >> (8 * i));
  return p;
}
std::uint8_t* Put16(std::uint8_t* p, std::uint16_t v) {
  *p++ = static_cast<std::uint8_t>(v);
  *p++ = static_cast<std::uint8_t>(v >> 8);
  return p;
}
std::uint8_t* PutTag(std::uint8_t* p, const char* tag) {
  std::memcpy(p, tag, 4);
  return p + 4;
}

bool Fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

struct Format {
  std::uint16_t Encoding = 0, Channels = 0, Bits = 0;
  std::uint32_t Rate = 0;
  bool Found = false;
};

// ReadSamples relies on these checks: without them zero channels or bits would make its frame size
// zero, and it divides by that.
bool CheckFormat(const Format& f, std::string& error) {
  if (!f.Found) return Fail(error, "no fmt chunk before the data");
  // 0xFFFE (extensible) carries plain PCM in practice for the files we read.
  if (f.Encoding != 1 && f.Encoding != 0xFFFE)
    return Fail(error, "encoding " + std::to_string(f.Encoding) + " is not PCM");
  if (f.Channels != 1 && f.Channels != 2)
    return Fail(error, std::to_string(f.Channels) + " channels (mono or stereo expected)");
  if (f.Bits != 8 && f.Bits != 16)
    return Fail(error, std::to_string(f.Bits) + "-bit samples (8 or 16 expected)");
  if (f.Rate < 1000 || f.Rate > 192000)
    return Fail(error, "sample rate " + std::to_string(f.Rate) + " out of range");
  return true;
}

void ReadSamples(const Format& f, const std::uint8_t* p, std::size_t bytes, PcmSound& out) {
  // Only whole frames are kept: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames or 4
  // samples, and the last 2 bytes are dropped.
  const std::size_t frameBytes = static_cast<std::size_t>(f.Channels) * f.Bits / 8;
  const std::size_t count = bytes / frameBytes * f.Channels;
  out.SampleRate = static_cast<int>(f.Rate);
  out.Channels = f.Channels;
  out.Samples.resize(count);
  // 8-bit WAV samples are unsigned with silence at 128, so 128 becomes 0, 255 becomes 32512 and 0
  // becomes -32768.
  for (std::size_t i = 0; i < count; ++i)
    out.Samples[i] = f.Bits == 16 ? static_cast<std::int16_t>(U16(p + 2 * i))
                                  : static_cast<std::int16_t>((p[i] - 128) << 8);
}

}  // namespace

bool DecodeWav(const std::uint8_t* data, std::size_t size, PcmSound& out, std::string& error) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return Fail(error, "not a RIFF/WAVE file");
  Format f;
  std::size_t pos = 12;
  while (pos + 8 <= size) {
    const std::uint8_t* chunk = data + pos;
    const std::size_t length = U32(chunk + 4);
    // Cannot wrap below zero, because the loop runs only with a full 8-byte chunk header left.
    const std::size_t available = size - pos - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16 || length > available) return Fail(error, "truncated fmt chunk");
      // Offsets count from the chunk's header, so its body starts at 8. The byte rate at 16 and
      // block size at 20 are skipped, since ReadSamples works out the frame size itself.
      f = {U16(chunk + 8), U16(chunk + 10), U16(chunk + 22), U32(chunk + 12), true};
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!CheckFormat(f, error)) return false;
      // A writer that stopped early leaves a length past the end; keep what is there.
      ReadSamples(f, chunk + 8, length < available ? length : available, out);
      return true;
    }
    if (length > available) break;
    // A 5-byte chunk takes 8 + 5 + 1 = 14 bytes. The check above keeps this step from going more
    // than the pad byte past the end.
    pos += 8 + length + (length & 1);  // Chunks are padded to even sizes.
  }
  return Fail(error, "no data chunk");
}

bool ReadWavFile(const std::string& path, PcmSound& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "cannot be read");
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return DecodeWav(bytes.data(), bytes.size(), out, error);
}

std::vector<std::uint8_t> EncodeWav(const PcmSound& sound) {
  const auto dataBytes = static_cast<std::uint32_t>(sound.Samples.size() * 2);
  const auto channels = static_cast<std::uint16_t>(sound.Channels);
  const auto rate = static_cast<std::uint32_t>(sound.SampleRate);
  // The 44 bytes are 12 for the RIFF header, 24 for the fmt chunk and 8 for the data chunk's
  // header; the writes below must add up to the same, as they do no bounds checks.
  std::vector<std::uint8_t> out(44 + dataBytes);
  std::uint8_t* p = PutTag(out.data(), "RIFF");
  // The RIFF length leaves out its own tag and length field, hence 44 - 8 = 36.
  p = Put32(p, 36 + dataBytes);
  p = PutTag(p, "WAVE");
  p = PutTag(p, "fmt ");
  p = Put32(p, 16);
  p = Put16(p, 1);
  p = Put16(p, channels);
  p = Put32(p, rate);
  // Bytes per second at 2 bytes a sample: 22050 Hz mono gives 44100.
  p = Put32(p, rate * channels * 2);
  p = Put16(p, static_cast<std::uint16_t>(channels * 2));
  p = Put16(p, 16);
  p = PutTag(p, "data");
  p = Put32(p, dataBytes);
  for (std::int16_t s : sound.Samples) p = Put16(p, static_cast<std::uint16_t>(s));
  return out;
}

bool WriteWavFile(const std::string& path, const PcmSound& sound) {
  const auto bytes = EncodeWav(sound);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed open needs no check of its own: the stream is already in a failed state, the write
  // does nothing and this gives false.
  return static_cast<bool>(out);
}

}  // namespace engine
