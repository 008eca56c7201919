#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/ScreenshotStats.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Near;
using testsupport::Screenshot;

// The confetti's red and blue at full strength: under the win screen's dark overlay they
// would come out a fraction as bright.
bool Confetti(const unsigned char* p) {
  return Near(p, 0xF2, 0x42, 0x5B, 30) || Near(p, 0x3B, 0xA3, 0xF7, 30);
}

// Level 1 won by its recorded shot; the confetti falls in front of the overlay, above the
// gift box panel.
TEST(WinScreenWindowTest, ConfettiFallsInFrontOfTheOverlay) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  testsupport::TempDir data;
  const std::string shot = data / "won.png";
  const std::string script =
      (testsupport::SourceDir() / "tests/fixtures/input/level1.txt").string();
  const std::string cmd = std::string(ZTR_BINARY_DIR) +
                          "/src/ztr --simulated-clock --frames 390 --data-dir " +
                          data.Path().string() + " --input-script " + script +
                          " --screenshot 380:" + shot + " > " + (data / "log.txt") + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  Screenshot s = Screenshot::Load(shot);
  ASSERT_TRUE(s);
  EXPECT_GT(s.Count(0, 330, Confetti), 60) << s.Count(0, 330, Confetti);
}

}  // namespace
