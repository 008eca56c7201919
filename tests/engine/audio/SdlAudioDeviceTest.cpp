/*
 * Plays a short clip through the real SDL device while SDL's disk driver writes the mix to a
 * temporary file, then reads that file back and counts the samples at the expected level. The
 * environment variables must be set before Open, and the device must be closed before the file is
 * read.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "support/TestSupport.h"

namespace {

// SDL's disk driver plays into a file at the real rate, so the mix can be read back.
TEST(SdlAudioDeviceTest, PlaysThroughSdlAndFinishesOnTime) {
  testsupport::TempDir dir;
  const std::string out = dir / "out.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  auto device = engine::SdlAudioDevice::Open();
  ASSERT_NE(device, nullptr);
  auto clip = std::make_shared<engine::AudioClip>(
      engine::PcmSound{22050, 1, std::vector<std::int16_t>(2205, 16384)});  // 0.1 s at 0.5.
  auto mixer = std::make_shared<engine::AudioMixer>();
  mixer->SetFloat("SoundVolume", -6.0206f);
  const auto voice = device->Play({clip, 1, false, mixer});
  EXPECT_TRUE(device->IsPlaying(voice));
  const auto start = std::chrono::steady_clock::now();
  // The five-second limit keeps a voice that never ends from hanging the test.
  while (device->IsPlaying(voice) &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(device->IsPlaying(voice));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  // Read now, because the device is gone after the reset below.
  const int channels = device->Channels();
  const int rate = device->Rate();
  device.reset();

  std::ifstream in(out, std::ios::binary);
  std::vector<float> samples;
  float s = 0;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
  int loud = 0;
  // The level is 0.5 x 0.5 = 0.25. At 44100 Hz, for example, 4410 frames are expected, give or
  // take about 551.
  for (float v : samples) loud += std::abs(v - 0.25f) < 1e-3f;
  // About 0.1 s of both channels at half level through a -6 dB mixer.
  EXPECT_NEAR(static_cast<double>(loud) / channels, rate / 10.0, rate / 80.0);
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
