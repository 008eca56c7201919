/*
 * Checks the WAV reader and writer: the committed effects, a stereo round trip, damaged input with
 * its error text, and a missing file. ReadWavFile and DecodeWav return false and fill an error
 * string, while AudioClip::FromFile logs and still hands back a clip, of zero length. The tests
 * that edit bytes rely on the layout EncodeWav writes, where the format chunk ends at byte 36.
 */
#include "engine/audio/Wav.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "support/TestSupport.h"

namespace {

using engine::PcmSound;

TEST(WavTest, GeneratedEffectsParseAsSmallMonoClips) {
  const auto dir = testsupport::SourceDir() / "assets" / "sounds";
  for (const char* name : {"hit", "wood_knock", "poof", "win_jingle", "fail", "click", "whoosh",
                           "coin", "electric_zap", "ice", "fire"}) {
    SCOPED_TRACE(name);
    const auto path = dir / (std::string(name) + ".wav");
    PcmSound sound;
    std::string error;
    ASSERT_TRUE(engine::ReadWavFile(path.string(), sound, error)) << error;
    EXPECT_EQ(sound.SampleRate, 22050);
    EXPECT_EQ(sound.Channels, 1);
    // A 44-byte header and two bytes for each mono sample; an additional chunk in the file would
    // fail this.
    EXPECT_EQ(std::filesystem::file_size(path), 44 + sound.Samples.size() * 2);
    EXPECT_LT(std::filesystem::file_size(path), 100u * 1024);
    EXPECT_GT(sound.Seconds(), 0.02f);
    int peak = 0;
    // Widened to int first, because the positive of -32768 does not fit in 16 bits.
    for (auto s : sound.Samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 16000);  // Audible, not a silent file.
  }
}

TEST(WavTest, StereoRoundTripsAndOddChunksAreSkipped) {
  PcmSound stereo{44100, 2, {0, -1, 32767, -32768, 1234, -4321}};
  auto bytes = engine::EncodeWav(stereo);
  // Put an odd-sized chunk between the format and the data, as some editors do.
  const std::vector<std::uint8_t> extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // The chunk states a size of 3 but takes four bytes of content, as RIFF pads odd chunks to an
  // even length. A reader that skips only 3 would lose its place before the data chunk.
  bytes.insert(bytes.begin() + 36, extra.begin(), extra.end());
  PcmSound back;
  std::string error;
  ASSERT_TRUE(engine::DecodeWav(bytes.data(), bytes.size(), back, error)) << error;
  EXPECT_EQ(back.SampleRate, 44100);
  EXPECT_EQ(back.Channels, 2);
  EXPECT_EQ(back.Samples, stereo.Samples);
  EXPECT_EQ(back.Frames(), 3);
}

TEST(WavTest, BadFilesSayWhatIsWrong) {
  const auto good = engine::EncodeWav(PcmSound{22050, 1, {1, 2, 3, 4}});
  // Returns a copy of the good file with one 16-bit header field replaced: 20 is the format tag,
  // 22 the channel count and 34 the bits per sample. The value is written in host byte order,
  // which matches WAV on a little-endian machine.
  auto withField = [&](size_t offset, std::uint16_t value) {
    auto b = good;
    std::memcpy(&b[offset], &value, 2);
    return b;
  };
  struct Case {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    const char* Error;
  };
  const Case cases[] = {
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE"},
      {"float", withField(20, 3), "not PCM"},
      {"24-bit", withField(34, 24), "24-bit"},
      {"six channels", withField(22, 6), "6 channels"},
      {"no data", std::vector<std::uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
  };
  for (const Case& c : cases) {
    PcmSound out;
    std::string error;
    EXPECT_FALSE(engine::DecodeWav(c.Bytes.data(), c.Bytes.size(), out, error)) << c.Name;
    EXPECT_NE(error.find(c.Error), std::string::npos) << c.Name << ": " << error;
  }
  // A data chunk cut short keeps the samples that are there.
  PcmSound cut;
  std::string error;
  // Four samples take 8 bytes; without the last 3, 5 remain, which is two whole samples and an odd
  // byte that is dropped.
  ASSERT_TRUE(engine::DecodeWav(good.data(), good.size() - 3, cut, error));
  EXPECT_EQ(cut.Samples, (std::vector<std::int16_t>{1, 2}));
}

TEST(WavTest, MissingClipFileLogsOnceAndIsSilent) {
  testsupport::TempDir dir;
  engine::LogCapture log;
  auto clip = engine::AudioClip::FromFile(dir / "nothing.wav");
  EXPECT_EQ(clip->Length(), 0.0f);
  EXPECT_EQ(log.Count("nothing.wav"), 1);
}

}  // namespace
