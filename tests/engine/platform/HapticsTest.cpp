/*
 * Checks that haptic patterns reach whichever backend the runtime was given. A recorder keeps them
 * in order, a module without a backend logs them, and the desktop backend both logs and rumbles
 * through a callback.
 */
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::HapticPattern;

TEST(HapticsTest, TheRuntimesBackendRecordsPatternsInOrder) {
  engine::Runtime runtime;
  auto backend = std::make_unique<engine::RecordingHaptics>();
  // The reference keeps the recorder in reach once the module has taken over the pointer.
  engine::RecordingHaptics& recorder = *backend;
  runtime.Add<engine::HapticsModule>(std::move(backend));
  engine::Haptics::Play(HapticPattern::LightImpact);
  engine::Haptics::Play(HapticPattern::Success);
  engine::Haptics::Play(HapticPattern::LightImpact);

  EXPECT_EQ(recorder.Played,
            (std::vector<HapticPattern>{HapticPattern::LightImpact, HapticPattern::Success,
                                        HapticPattern::LightImpact}));
  EXPECT_EQ(recorder.Count(HapticPattern::LightImpact), 2);
  EXPECT_EQ(recorder.Count(HapticPattern::Failure), 0);
}

TEST(HapticsTest, WithoutABackendPatternsAreLogged) {
  engine::Runtime runtime;
  runtime.Add<engine::HapticsModule>();
  engine::LogCapture log;
  engine::Haptics::Play(HapticPattern::Failure);
  EXPECT_TRUE(log.Contains("Haptics: Failure"));
}

TEST(HapticsTest, DesktopBackendLogsEachPatternAndRumbles) {
  engine::LogCapture log;
  std::vector<int> lengths;
  // The callback stands in for a rumble motor: it checks the strengths against their limits and
  // notes each length.
  engine::DesktopHaptics desktop([&](float low, float high, int ms) {
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
    lengths.push_back(ms);
  });
  for (auto p : {HapticPattern::Success, HapticPattern::Failure, HapticPattern::LightImpact,
                 HapticPattern::HeavyImpact})
    desktop.Play(p);
  for (const char* line :
       {"Haptics: Success", "Haptics: Failure", "Haptics: LightImpact", "Haptics: HeavyImpact"})
    EXPECT_EQ(log.Count(line), 1) << line;
  // Stops the test here if a rumble is missing, since the indexing below needs all four. Lengths
  // follow the order of play, so 2 is light and 3 heavy.
  ASSERT_EQ(lengths.size(), 4u);
  EXPECT_LT(lengths[2], lengths[3]);  // A light impact is shorter than a heavy one.
}

}  // namespace
