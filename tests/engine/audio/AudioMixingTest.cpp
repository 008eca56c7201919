/*
 * Checks the mixing arithmetic without an audio device: how AudioMixer turns decibels into linear
 * gain, and how VoiceMixer resamples, scales, sums and clips voices into a float buffer. Clips
 * made by Constant hold one repeated value, so the expected output is a level that can be worked
 * out by hand. Each Mix call moves the voices on by the number of frames asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioMixer;

std::shared_ptr<engine::AudioClip> Constant(int frames, std::int16_t value, int rate = 22050) {
  return std::make_shared<engine::AudioClip>(
      engine::PcmSound{rate, 1, std::vector<std::int16_t>(static_cast<size_t>(frames), value)});
}

TEST(AudioMixerTest, DecibelsBecomeLinearGain) {
  struct Case {
    float Db, Gain;
  };
  // Gain is 10^(dB / 20), so -20 gives 0.1. The ends are limited: -80 and below are silent, and
  // 100 dB is held at 10, the gain of 20 dB.
  const Case cases[] = {{0, 1},   {-6.0206f, 0.5f}, {-20, 0.1f},  {-40, 0.01f},
                        {-80, 0}, {-200, 0},        {6.0206f, 2}, {100, 10}};
  for (const Case& c : cases)
    EXPECT_NEAR(AudioMixer::DecibelsToGain(c.Db), c.Gain, 1e-4f) << c.Db << " dB";
  // NaN fails ordered comparisons and could slip through a plain clamp; it has to come out as
  // silence.
  EXPECT_EQ(AudioMixer::DecibelsToGain(NAN), 0.0f);
}

TEST(AudioMixerTest, SoundVolumeIsExposedAndDrivesTheGain) {
  AudioMixer mixer;
  // Starts at 1 so that reading 0 proves GetFloat wrote it.
  float value = 1;
  ASSERT_TRUE(mixer.GetFloat("SoundVolume", value));
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(mixer.Gain(), 1.0f);

  EXPECT_TRUE(mixer.SetFloat("SoundVolume", -80));
  EXPECT_TRUE(mixer.GetFloat("SoundVolume", value));
  EXPECT_EQ(value, -80.0f);
  EXPECT_EQ(mixer.Gain(), 0.0f);

  engine::LogCapture log;
  EXPECT_FALSE(mixer.SetFloat("MusicVolume", 0));
  EXPECT_FALSE(mixer.GetFloat("MusicVolume", value));
  EXPECT_EQ(log.Count("MusicVolume"), 1);
  EXPECT_EQ(mixer.Gain(), 0.0f);  // Unchanged by the failed call.
}

TEST(VoiceMixerTest, MonoClipIsResampledToBothChannelsAtVolumeAndGain) {
  engine::VoiceMixer voices(44100, 2);
  auto mixer = std::make_shared<AudioMixer>();
  mixer->SetFloat("SoundVolume", -6.0206f);
  const engine::VoiceId id = voices.Play({Constant(100, 16384), 0.5f, false, mixer});
  ASSERT_NE(id, 0u);

  // 100 frames at 22050 Hz last 200 frames at 44100 Hz.
  constexpr std::size_t Stereo = 2;
  std::vector<float> out(Stereo * 150);
  voices.Mix(out.data(), 150);
  EXPECT_NEAR(out[0], 0.125f, 1e-4f);  // 0.5 sample x 0.5 volume x 0.5 gain.
  EXPECT_NEAR(out[1], 0.125f, 1e-4f);
  EXPECT_TRUE(voices.IsPlaying(id));
  EXPECT_NEAR(voices.Time(id), 150.0f / 44100, 1e-5f);

  // This call covers device frames 150 to 299 while the clip ends near 200, so index 40 (frame
  // 190) still sounds and index 60 (frame 210) must be written as zero.
  voices.Mix(out.data(), 150);
  EXPECT_FALSE(voices.IsPlaying(id));
  EXPECT_NEAR(out[Stereo * 40], 0.125f, 1e-4f);  // Still sounding up to device frame 198.
  EXPECT_EQ(out[Stereo * 60], 0.0f);
  EXPECT_EQ(voices.PlayingCount(), 0);
}

TEST(VoiceMixerTest, LoopsRunUntilStoppedAndSilencedMixersMute) {
  engine::VoiceMixer voices(22050, 1);
  auto muted = std::make_shared<AudioMixer>();
  muted->SetFloat("SoundVolume", -80);
  // 8192 / 32768 is 0.25, and ten frames looped over 500 make 50 passes with no dip allowed at the
  // seams.
  const auto loop = voices.Play({Constant(10, 8192), 1, true, nullptr});
  // A muted voice still moves on; with 1000 frames it is only half done after the first Mix.
  const auto silent = voices.Play({Constant(1000, 32767), 1, false, muted});
  std::vector<float> out(500);
  voices.Mix(out.data(), 500);
  EXPECT_TRUE(voices.IsPlaying(loop));
  EXPECT_TRUE(voices.IsPlaying(silent));
  for (float s : out) ASSERT_NEAR(s, 0.25f, 1e-4f);  // Only the loop is heard.

  voices.Stop(loop);
  voices.Mix(out.data(), 500);
  EXPECT_FALSE(voices.IsPlaying(loop));
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(voices.Play({Constant(0, 0), 1, false, nullptr}), 0u);  // Empty clips do not play.
}

TEST(VoiceMixerTest, LoudVoicesAreClippedNotWrapped) {
  engine::VoiceMixer voices(22050, 1);
  // Each voice is about 30000 / 32768 = 0.92, so three add up to about 2.75, which must be held at
  // 1.
  for (int i = 0; i < 3; ++i) voices.Play({Constant(100, 30000), 1, false, nullptr});
  std::vector<float> out(10);
  voices.Mix(out.data(), 10);
  for (float s : out) EXPECT_EQ(s, 1.0f);
}

}  // namespace
