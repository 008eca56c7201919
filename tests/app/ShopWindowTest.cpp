#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/ScreenshotStats.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Screenshot;

// Where the shop draws on the 540 x 960 window (rows from the top).
constexpr int kPreviewTop = 130, kPreviewBottom = 410, kPreviewLeft = 130, kPreviewRight = 410;
constexpr int kTitleTop = 55, kTitleBottom = 110, kTitleLeft = 165, kTitleRight = 375;

// The preview camera's background.
bool Backdrop(const unsigned char* p) {
  return testsupport::Near(p, 0xCF, 0xE8, 0xFF, 14);
}
bool TitleInk(const unsigned char* p) {
  return testsupport::Near(p, 0x1A, 0x2A, 0x6C, 60);
}

int Backdrops(const Screenshot& s) {
  return s.Count(kPreviewTop, kPreviewBottom, Backdrop, kPreviewLeft, kPreviewRight);
}
constexpr int kPreviewPixels = (kPreviewBottom - kPreviewTop) * (kPreviewRight - kPreviewLeft);
int Differing(const Screenshot& a, const Screenshot& b) {
  int n = 0;
  for (int y = kPreviewTop; y < kPreviewBottom; ++y)
    for (int x = kPreviewLeft; x < kPreviewRight; ++x)
      n += testsupport::Near(a.At(x, y), b.At(x, y)[0], b.At(x, y)[1], b.At(x, y)[2], 24) ? 0 : 1;
  return n;
}

// The real game in a window opens the shop and each of its tabs by touch: the preview shows
// an item on every tab and a different one on the next, and each tab's title is drawn.
TEST(ShopWindowTest, EachTabShowsItsTitleAndTurnsAnItemInThePreview) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  testsupport::TempDir dir;
  const std::string shots[] = {dir / "balls.png", dir / "slingshots.png", dir / "found.png"};
  std::string script = (testsupport::SourceDir() / "tests/fixtures/input/shop.txt").string();
  // Nothing covers the layout the script taps on (--no-ads), whatever the machine's network.
  std::string cmd = std::string(ZTR_BINARY_DIR) +
                    "/src/ztr --no-ads --online --simulated-clock --frames 210" +
                    " --input-script " + script + " --screenshot 100:" + shots[0] +
                    " --screenshot 150:" + shots[1] + " --screenshot 200:" + shots[2] +
                    " --data-dir " + dir.Path().string() + " > " + (dir / "log.txt") + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  Screenshot tabs[] = {Screenshot::Load(shots[0]), Screenshot::Load(shots[1]),
                       Screenshot::Load(shots[2])};
  int titles[3];
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(tabs[i]) << shots[i];
    // The camera cleared the texture to its backdrop, and an item covers part of it.
    const int backdrop = Backdrops(tabs[i]);
    EXPECT_GT(backdrop, kPreviewPixels / 2) << shots[i] << ": the preview was not drawn";
    EXPECT_GT(kPreviewPixels - backdrop, 3000) << shots[i] << ": the preview is empty";
    titles[i] = tabs[i].Count(kTitleTop, kTitleBottom, TitleInk, kTitleLeft, kTitleRight);
    EXPECT_GT(titles[i], 150) << shots[i] << ": no title";
  }
  EXPECT_GT(Differing(tabs[0], tabs[1]), 3000) << "the ball and the slingshot look alike";
  EXPECT_GT(Differing(tabs[1], tabs[2]), 3000) << "the slingshot and the box item look alike";
  // "球" is one sign, "在箱子里找到" six.
  EXPECT_GT(titles[2], 3 * titles[0]);
}

}  // namespace
