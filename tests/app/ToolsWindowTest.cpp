/*
 * Launches the built game as a separate process and judges its settings panel, debug window,
 * rating prompt and inspector by counting pixels of known colours in screenshots. A test has Run
 * start the binary with screenshot requests made by At, loads the pictures with Shot, then counts
 * the pixels that satisfy a colour predicate inside a rectangle. Run has to come before Shot,
 * because the pictures exist only once the process has ended. With no display set, the tests are
 * skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/ScreenshotStats.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Near;
using testsupport::Screenshot;

bool Card(const unsigned char* p) {
  return Near(p, 0xFF, 0xFF, 0xFF, 6);
}
bool Ink(const unsigned char* p) {
  return Near(p, 0x1A, 0x2A, 0x6C, 40);
}
bool Green(const unsigned char* p) {
  return Near(p, 0x3C, 0xC8, 0x5A, 20);
}
// Red is 151 here and 60 in Green, further apart than the two tolerances of 20 together, so a
// pixel cannot match both and a live button is not taken for a pale one.
bool PaleGreen(const unsigned char* p) {  // The rate button before any star is picked.
  return Near(p, 0x97, 0xCD, 0xA2, 20);
}
bool InspectorPane(const unsigned char* p) {
  return Near(p, 0x26, 0x2B, 0x2C, 12);
}
bool InspectorTab(const unsigned char* p) {
  return Near(p, 0x32, 0x64, 0xA3, 24);
}

class ToolsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  }
  // `more` is appended directly after the folder path, so it must begin with a space. A failed
  // assertion here leaves only this helper; the test body goes on until its own check that the
  // screenshots loaded.
  void Run(int frames, const std::string& more) {
    std::string cmd = std::string(ZTR_BINARY_DIR) + "/src/ztr --simulated-clock --frames " +
                      std::to_string(frames) + " --data-dir " + data.Path().string() + more +
                      " > " + (data / "log.txt") + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  // At(75, "game.png") gives " --screenshot 75:" and the file's path, with the leading space Run
  // needs. The frame must lie within the count passed to Run.
  std::string At(int frame, const std::string& name) const {
    return " --screenshot " + std::to_string(frame) + ":" + (data / name);
  }
  Screenshot Shot(const std::string& name) {
    Screenshot s = Screenshot::Load(data / name);
    EXPECT_TRUE(s) << name;
    return s;
  }
  testsupport::TempDir data;
};

// Escape opens the settings beside the gear; ten taps on the version label open the debug window.
TEST_F(ToolsWindowTest, TheSettingsPanelThenTheDebugWindowOverIt) {
  const std::string script = data / "escape_then_ten_taps.txt";
  {
    // The inner block closes the stream, so the whole script is on disk before the game starts
    // reading it.
    std::ofstream out(script);
    out << "60 key Escape\n";
    // Each tap is a press and a release one frame later, four frames apart: the first at 80 and
    // 81, the last at 116 and 117. Changing the spacing moves the end towards the debug screenshot
    // at 135.
    for (int i = 0; i < 10; ++i)  // The version label, y up from the bottom.
      out << 80 + i * 4 << " down 100 516\n" << 81 + i * 4 << " up 100 516\n";
  }
  Run(140, " --input-script " + script + At(55, "before.png") + At(75, "settings.png") +
               At(135, "debug.png"));
  Screenshot before = Shot("before.png"), settings = Shot("settings.png"),
             debug = Shot("debug.png");
  ASSERT_TRUE(before && settings && debug);
  // White pixels may occur elsewhere in the scene, so the empty case has a ceiling instead of
  // zero, well under the 20000 the open card must reach.
  EXPECT_LT(before.Count(90, 460, Card, 20, 180), 2000) << "no panel before Escape";
  EXPECT_GT(settings.Count(90, 460, Card, 20, 180), 20000) << "the settings card";
  EXPECT_GT(settings.Count(90, 460, Ink, 20, 180), 1000) << "icons, labels and keypad digits";
  EXPECT_GT(debug.Count(160, 800, Card, 30, 510), 120000) << "the debug window's card";
  EXPECT_GT(debug.Count(180, 215, Ink, 180, 360), 800) << "DEBUG 调试";
  EXPECT_GT(debug.Count(245, 300, Green, 325, 495), 8000) << "the jump button";
  EXPECT_GT(debug.Count(560, 595, Green, 45, 85), 600) << "the interface toggle, on";
}

// The shipped prompt asks at level index 5: its card, title, five stars and the pale button.
TEST_F(ToolsWindowTest, TheRateUsPromptAtItsLevel) {
  Run(90, " --level 5" + At(85, "rate_us.png"));
  Screenshot s = Shot("rate_us.png");
  ASSERT_TRUE(s);
  EXPECT_GT(s.Count(245, 675, Card, 40, 500), 100000) << "the card";
  EXPECT_GT(s.Count(280, 320, Ink, 110, 430), 900) << "RATE US 给我们评分";
  EXPECT_GT(s.Count(580, 640, PaleGreen, 145, 395), 9000) << "the rate button, not yet live";
}

// F1 or --inspector: the inspector's pane over the top of the game, its tabs, the world listed.
TEST_F(ToolsWindowTest, TheInspectorOverTheGame) {
  Run(80, At(75, "game.png"));
  // The second run reuses the data folder and overwrites the first run's log, so the pictures need
  // different names.
  Run(80, " --inspector" + At(75, "inspector.png"));
  Screenshot game = Shot("game.png"), inspector = Shot("inspector.png");
  ASSERT_TRUE(game && inspector);
  EXPECT_LT(game.Count(0, 570, InspectorPane), 500);
  EXPECT_GT(inspector.Count(0, 570, InspectorPane), 150000) << "the pane";
  EXPECT_GT(inspector.Count(28, 46, InspectorTab, 0, 400), 1000) << "the tabs";
  // Only the first channel is tested, so light row text counts whatever its tint.
  EXPECT_GT(inspector.Count(
                95, 300, [](const unsigned char* p) { return p[0] > 200; }, 10, 240),
            800)
      << "entity rows";
}

}  // namespace
