#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/TestSupport.h"

namespace {

struct Image {
  int W = 0, H = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> Pixels{nullptr, stbi_image_free};
  const unsigned char* At(int x, int y) const { return Pixels.get() + (y * W + x) * 4; }
};

Image Load(const std::string& path) {
  Image img;
  int channels = 0;
  img.Pixels.reset(stbi_load(path.c_str(), &img.W, &img.H, &channels, 4));
  return img;
}

bool Near(const unsigned char* p, int r, int g, int b, int tolerance) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
         std::abs(p[2] - b) <= tolerance;
}
bool Orange(const unsigned char* p) { return p[0] > 140 && p[1] > 50 && p[1] < 150 && p[2] < 90; }

// Counts pixels in rows [y0, y1) (from the top) that satisfy `test`.
template <class Test>
int Count(const Image& img, int y0, int y1, Test test) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < img.W; ++x) n += test(img.At(x, y)) ? 1 : 0;
  return n;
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
  Image a = Load(before), b = Load(after);
  ASSERT_TRUE(a.Pixels && b.Pixels);
  ASSERT_EQ(b.W, 540);
  ASSERT_EQ(b.H, 960);
  // Sky colour (#87C6F0) fills the band between the label and the tower top.
  int band = Count(b, 120, 190, [](auto p) { return Near(p, 0x87, 0xC6, 0xF0, 12); });
  EXPECT_GT(band, b.W * 70 * 9 / 10);
  // The label's pixels differ from the sky.
  int label = Count(b, 20, 90, [](auto p) { return !Near(p, 0x87, 0xC6, 0xF0, 40); });
  EXPECT_GT(label, 800);
  // The blocks' colour is present, and less of the tower stands than at the start.
  int towerBefore = Count(a, 190, 520, Orange), towerAfter = Count(b, 190, 520, Orange);
  EXPECT_GT(towerAfter, 2000);
  EXPECT_LT(towerAfter, towerBefore * 9 / 10);
}

}  // namespace
