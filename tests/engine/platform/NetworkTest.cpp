/*
 * Checks the Network front end against scripted parts: which addresses reach the browser, and
 * where the reachability answer comes from. The last test uses the device's real interfaces
 * instead.
 */
#include "engine/platform/Network.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(NetworkTest, OnlyWebAddressesReachTheBrowser) {
  struct Case {
    const char* Url;
    bool Web;
  };
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"HTTP://example.com", true},
      {"http://", false},
      {"https:///path", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n; rm -rf ~", false},
      {"", false},
  };
  // One runtime serves all rows, so openings and log lines add up and are compared after the loop.
  engine::Runtime runtime;
  auto browser = std::make_unique<engine::RecordingBrowser>();
  engine::RecordingBrowser& opened = *browser;
  runtime.Add<engine::NetworkModule>(std::make_unique<engine::ScriptedReachability>(),
                                     std::move(browser));
  engine::LogCapture log;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Url);
    EXPECT_EQ(engine::Network::IsWebUrl(c.Url), c.Web);
    EXPECT_EQ(engine::Network::OpenUrl(c.Url), c.Web);
    if (c.Web) expected.emplace_back(c.Url);
  }
  EXPECT_EQ(opened.Opened, expected);
  // Eight of the ten rows are refused. Each address goes through both calls, so the count also
  // shows that IsWebUrl logs nothing itself.
  EXPECT_EQ(log.Count("not an http or https address"), 8);
}

TEST(NetworkTest, ReachabilityIsWhatTheModulesSourceReports) {
  engine::Runtime runtime;
  auto source = std::make_unique<engine::ScriptedReachability>(true);
  engine::ScriptedReachability& scripted = *source;
  // This test opens no address, so it passes no browser.
  runtime.Add<engine::NetworkModule>(std::move(source), nullptr);
  EXPECT_TRUE(engine::Network::Reachable());
  // The new answer shows at the next call, with no frame in between.
  scripted.Set(false);
  EXPECT_FALSE(engine::Network::Reachable());
}

// The device's own answer is read off the frame: the polled flag agrees with a direct read.
TEST(NetworkTest, InterfaceReachabilityAgreesWithTheInterfaces) {
  engine::InterfaceReachability device(std::chrono::milliseconds(10));
  // Comparing the two answers lets the test pass on a machine with or without a network.
  EXPECT_EQ(device.Reachable(), engine::InterfaceReachability::AnyInterfaceUp());
}

}  // namespace
