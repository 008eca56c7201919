/*
 * Feeds argument lists to CommandLine::Parse and checks both outcomes: a filled result, or an
 * empty one with the reason in the error string. The accepting tests assert the result before
 * reading it and print the reason if parsing failed. No game is started.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using app::CommandLine;

TEST(CommandLineTest, ParsesEveryFlag) {
  std::string error;
  // The flag --screenshot is given twice, and each use adds an entry in the order given. Its value
  // splits at the colon, so "20:b.png" becomes frame 20 and file b.png.
  auto cl = CommandLine::Parse(
      {"--headless",  "--frames",     "300",      "--data-dir",   "/tmp/d",   "--seed",
       "7",           "--screenshot", "10:a.png", "--screenshot", "20:b.png", "--level",
       "3",           "--scene",      "sandbox",  "--autoplay",   "--window", "960x540",
       "--aim-error", "4.5"},
      error);
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->Headless);
  EXPECT_EQ(cl->Frames, 300);
  EXPECT_EQ(cl->DataDir, "/tmp/d");
  EXPECT_EQ(cl->Seed, 7u);
  ASSERT_EQ(cl->Screenshots.size(), 2u);
  EXPECT_EQ(cl->Screenshots[1].Frame, 20);
  EXPECT_EQ(cl->Screenshots[1].File, "b.png");
  EXPECT_EQ(cl->Level, 3);
  EXPECT_EQ(cl->Scene, "sandbox");
  EXPECT_TRUE(cl->Autoplay);
  EXPECT_FLOAT_EQ(cl->AimError, 4.5f);
  EXPECT_EQ(cl->WindowWidth, 960);
  EXPECT_EQ(cl->WindowHeight, 540);
  // Flags that were not given leave their optional empty and their switch off.
  EXPECT_FALSE(cl->Funnel);
  EXPECT_FALSE(cl->TestLevels);
}

TEST(CommandLineTest, FunnelTakesAnIndexOrTheTestFunnel) {
  std::string error;
  auto numbered = CommandLine::Parse({"--funnel", "2"}, error);
  ASSERT_TRUE(numbered) << error;
  EXPECT_EQ(numbered->Funnel, 2);
  EXPECT_FALSE(numbered->TestLevels);
  // The word "test" sets the switch and leaves the index empty, so the two forms never both apply.
  auto test = CommandLine::Parse({"--funnel", "test"}, error);
  ASSERT_TRUE(test) << error;
  EXPECT_FALSE(test->Funnel);
  EXPECT_TRUE(test->TestLevels);
}

TEST(CommandLineTest, WindowTakesASize) {
  std::string error;
  auto cl = CommandLine::Parse({"--window", "360x640"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->WindowWidth, 360);
  EXPECT_EQ(cl->WindowHeight, 640);
}

TEST(CommandLineTest, DateFixesTheLocalDay) {
  std::string error;
  auto cl = CommandLine::Parse({"--date", "2024-02-29"}, error);
  ASSERT_TRUE(cl) << error;
  // The year 2024 has a 29 February; the same day in 2023 is among the rejected values below.
  EXPECT_EQ(cl->Date, (bridge::CalendarDate{2024, 2, 29}));
  EXPECT_FALSE(CommandLine::Parse({}, error)->Date);
}

TEST(CommandLineTest, AdsAndNetworkFlags) {
  std::string error;
  auto cl =
      CommandLine::Parse({"--ads", "fill=0.8,latency=1.5", "--region", "DE", "--offline"}, error);
  ASSERT_TRUE(cl) << error;
  // The settings are kept as the text that was given, though parsing already checks them: fill=2
  // is refused below.
  EXPECT_EQ(cl->Ads, "fill=0.8,latency=1.5");
  EXPECT_EQ(cl->Region, "DE");
  EXPECT_TRUE(cl->Offline);
  EXPECT_FALSE(cl->NoAds);
  EXPECT_TRUE(CommandLine::Parse({"--no-ads", "--online"}, error)->NoAds);
}

TEST(CommandLineTest, RejectsBadArgumentsWithAReason) {
  // Each row pairs arguments with the exact message expected. The rows cover a missing value,
  // trailing characters after a number (12x), a size without its second part (960), a zero width,
  // a size that is too small (20x20), and two flags that are valid alone but not together.
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-3"}, "bad value for --frames: '-3'"},
      {{"--frames", "12x"}, "bad value for --frames: '12x'"},
      {{"--aim-error", "-1"}, "bad value for --aim-error: '-1'"},
      {{"--screenshot", "10"}, "bad value for --screenshot: '10'"},
      {{"--bogus"}, "unknown argument '--bogus'"},
      {{"--funnel", "-1"}, "bad value for --funnel: '-1'"},
      {{"--funnel", "tests"}, "bad value for --funnel: 'tests'"},
      {{"--window", "360"}, "bad value for --window: '360'"},
      {{"--window", "0x640"}, "bad value for --window: '0x640'"},
      {{"--date", "2023-02-29"}, "bad value for --date: '2023-02-29'"},
      {{"--window", "960"}, "bad value for --window: '960'"},
      {{"--window", "20x20"}, "bad value for --window: '20x20'"},
      {{"--ads", "fill=2"}, "bad value for --ads: 'fill=2' (fill must be between 0 and 1)"},
      {{"--region", "DEU"}, "bad value for --region: 'DEU'"},
      {{"--offline", "--online"}, "--offline and --online exclude each other"},
  };
  for (const auto& c : cases) {
    // A fresh string for each row keeps a message from the row before from passing for this one.
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(c.args, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
