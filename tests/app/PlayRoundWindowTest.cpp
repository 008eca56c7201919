#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/ScreenshotStats.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Screenshot;

bool Light(const unsigned char* p) {
  return p[0] > 200 && p[1] > 200 && p[2] > 200;
}
// The tap-to-start letters, fading, and their navy outline over the warm ground of level 1's
// theme: the only bluish pixels there.
bool Hint(const unsigned char* p) {
  return p[2] > p[0] + 15;
}
bool White(const unsigned char* p) {
  return p[0] > 245 && p[1] > 245 && p[2] > 245;
}
bool Yellow(const unsigned char* p) {
  return p[0] > 220 && p[1] > 160 && p[2] < 110;
}

// The real game in a window plays level 1 from an input script: the tap-to-start screen, the
// aiming line while dragging, and the round-completed reward screen.
TEST(PlayRoundWindowTest, TapToStartAimingLineAndRoundCompletedScreens) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  testsupport::TempDir dir;
  std::string start = dir / "start.png", aim = dir / "aim.png", won = dir / "won.png";
  std::string script = (testsupport::SourceDir() / "tests/fixtures/input/level1.txt").string();
  std::string cmd = std::string(ZTR_BINARY_DIR) +
                    "/src/ztr --online --simulated-clock --frames 420" + " --input-script " +
                    script + " --screenshot 55:" + start + " --screenshot 125:" + aim +
                    " --screenshot 400:" + won + " --data-dir " + dir.Path().string() + " > " +
                    (dir / "log.txt") + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  Screenshot s = Screenshot::Load(start), a = Screenshot::Load(aim), w = Screenshot::Load(won);
  ASSERT_TRUE(s && a && w);
  // "TAP TO START" across the lower middle of the screen.
  EXPECT_GT(s.Count(640, 760, Hint), 1500);
  // The dotted line runs from the pocket towards the dummy while the player drags.
  EXPECT_GT(a.Count(430, 590, Light, 250, 290), 300);
  EXPECT_LT(s.Count(430, 590, Light, 250, 290), a.Count(430, 590, Light, 250, 290) / 3);
  // The white reward panel and the yellow "LEVEL COMPLETE" title.
  EXPECT_GT(w.Count(400, 680, White, 80, 460), 50000);
  EXPECT_GT(w.Count(160, 280, Yellow), 3000);
}

}  // namespace
