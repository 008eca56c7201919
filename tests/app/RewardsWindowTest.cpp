#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform/PrefsStore.h"
#include "support/ScreenshotStats.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Near;
using testsupport::Screenshot;

// The dark blue of the panels' titles and the colours of their art.
bool TitleInk(const unsigned char* p) {
  return Near(p, 0x1A, 0x2A, 0x6C, 40);
}
bool Gift(const unsigned char* p) {
  return Near(p, 0xE5, 0x48, 0x4D, 30);
}
bool Chest(const unsigned char* p) {
  return Near(p, 0xB2, 0x6A, 0x2E, 30);
}
bool Offer(const unsigned char* p) {
  return Near(p, 0xF5, 0xA6, 0x23, 30);
}
bool Claim(const unsigned char* p) {
  return Near(p, 0x3C, 0xC8, 0x5A, 30);
}
bool Coin(const unsigned char* p) {
  return Near(p, 0xFF, 0xC8, 0x3D, 30);
}

class RewardsWindowTest : public ::testing::Test {
 protected:
  // Runs the game in a window for `frames` frames on `data`, playing `script` if given. The
  // rewards are granted at once and nothing covers the screens' layout the scripts tap on
  // (--no-ads), and the network is there whatever the machine's (--online).
  void Run(const testsupport::TempDir& data, int frames, const std::string& shots,
           const std::string& script = "") {
    std::string cmd = std::string(ZTR_BINARY_DIR) +
                      "/src/ztr --no-ads --online --simulated-clock --frames " +
                      std::to_string(frames) + " --data-dir " + data.Path().string() + shots;
    if (!script.empty()) cmd += " --input-script " + script;
    cmd += " > " + (data / "log.txt") + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  // Stored values as an earlier run would have left them.
  static void Store(const testsupport::TempDir& data, const std::string& key, int value) {
    engine::PrefsStore store(data / engine::PrefsStore::FileName);
    store.SetInt(key, value);
    ASSERT_TRUE(store.Save());
  }
};

// The calendar on the second start: its title, the first day's coins and the claim button.
TEST_F(RewardsWindowTest, TheDailyCalendarOnTheSecondStart) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  testsupport::TempDir data;
  std::string shot = data / "calendar.png";
  Store(data, "numberOfReward", 1);
  Run(data, 70, " --screenshot 60:" + shot);  // Once the level has loaded behind it.
  Screenshot s = Screenshot::Load(shot);
  ASSERT_TRUE(s);
  EXPECT_GT(s.Count(140, 205, TitleInk, 40, 500), 1500) << "DAILY REWARD 每日奖励";
  EXPECT_GT(s.Count(440, 510, Coin, 60, 180), 800) << "day 4: coins";
  EXPECT_GT(s.Count(780, 850, Claim, 150, 390), 6000) << "the claim button";
}

// The loading screen shrinks out behind the calendar, never over it: the claim button shows
// whole on every frame from the calendar's opening through the level's arrival.
TEST_F(RewardsWindowTest, TheCalendarStaysInFrontWhileTheLoadingScreenShrinksOut) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  testsupport::TempDir data;
  Store(data, "numberOfReward", 1);
  std::string shots;
  for (int frame = 8; frame <= 60; frame += 4)
    shots +=
        " --screenshot " + std::to_string(frame) + ":" + (data / (std::to_string(frame) + ".png"));
  Run(data, 62, shots);
  for (int frame = 8; frame <= 60; frame += 4) {
    Screenshot s = Screenshot::Load(data / (std::to_string(frame) + ".png"));
    ASSERT_TRUE(s) << frame;
    EXPECT_GT(s.Count(780, 850, Claim, 150, 390), 6000) << "frame " << frame;
  }
}

// A won level with three keys: the gift box fills with its second-increase offer, and after
// no thanks the chests screen shows nine chests and the three keys.
TEST_F(RewardsWindowTest, TheGiftBoxThenTheChestsAfterAWin) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  testsupport::TempDir data;
  std::string box = data / "gift_box.png", chests = data / "chests.png";
  Store(data, "chests_keys", 3);
  std::ofstream(data / "remote.json") << "{ \"config_offer_chest_progress_increase_chance\": 100 }";
  setenv("ZTR_REMOTE_CONFIG_URL", ("file://" + (data / "remote.json")).c_str(), 1);
  std::string script = data / "win_then_no_thanks.txt";
  {
    std::ifstream level1(testsupport::SourceDir() / "tests/fixtures/input/level1.txt");
    std::ofstream out(script);
    out << level1.rdbuf() << "570 down 270 160\n572 up 270 160\n";
  }
  Run(data, 720, " --screenshot 550:" + box + " --screenshot 700:" + chests, script);
  unsetenv("ZTR_REMOTE_CONFIG_URL");
  Screenshot b = Screenshot::Load(box), c = Screenshot::Load(chests);
  ASSERT_TRUE(b && c);
  EXPECT_GT(b.Count(355, 420, TitleInk, 60, 480), 1000) << "GIFT BOX 礼物盒";
  EXPECT_GT(b.Count(415, 590, Gift), 8000) << "the gift";
  EXPECT_GT(b.Count(680, 740, Offer, 120, 420), 6000) << "the x2 offer";
  EXPECT_GT(c.Count(315, 375, TitleInk, 40, 500), 500) << "CHESTS 宝箱";
  EXPECT_GT(c.Count(420, 800, Chest), 20000) << "nine chests";
  EXPECT_GT(c.Count(800, 860, Coin, 150, 390), 1500) << "three keys";
}

}  // namespace
