#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/ScreenshotStats.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Near;
using testsupport::Screenshot;

bool Orange(const unsigned char* p) {
  return p[0] > 140 && p[1] > 50 && p[1] < 150 && p[2] < 90;
}

// The real binary in a window: the sandbox scene before and after the ball hits the tower.
TEST(SandboxWindowTest, SkyFillsTheTopTheTowerFallsAndTheLabelShows) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  testsupport::TempDir dir;
  std::string before = dir / "before.png", after = dir / "after.png";
  std::string cmd = std::string(ZTR_BINARY_DIR) + "/src/ztr --scene sandbox --simulated-clock" +
                    " --frames 200 --screenshot 10:" + before + " --screenshot 190:" + after +
                    " --data-dir " + dir.Path().string() + " > " + (dir / "log.txt") + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  Screenshot a = Screenshot::Load(before), b = Screenshot::Load(after);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(b.W, 540);
  ASSERT_EQ(b.H, 960);
  // Sky colour (#87C6F0) fills the band between the label and the tower top.
  int band = b.Count(120, 190, [](auto p) { return Near(p, 0x87, 0xC6, 0xF0, 12); });
  EXPECT_GT(band, b.W * 70 * 9 / 10);
  // The label's pixels differ from the sky.
  int label = b.Count(20, 90, [](auto p) { return !Near(p, 0x87, 0xC6, 0xF0, 40); });
  EXPECT_GT(label, 800);
  // The blocks' colour is present, and less of the tower stands than at the start.
  int towerBefore = a.Count(190, 520, Orange), towerAfter = b.Count(190, 520, Orange);
  EXPECT_GT(towerAfter, 2000);
  EXPECT_LT(towerAfter, towerBefore * 9 / 10);
}

}  // namespace
