/*
 * Checks which addresses Browser::OpenURL passes on to its backend. A recording backend stands in
 * for the system browser, so each row can compare the return value, the recorded openings and the
 * log. With no backend, the address is logged instead.
 */
#include "engine/platform/Browser.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

// Store and policy pages come from configuration; only plain web addresses may leave the game.
TEST(BrowserTest, OnlyPlainWebAddressesAreOpened) {
  struct Case {
    const char* Url;
    bool Opened;
  };
  // Scheme case is ignored. An @ is fine in the path but not before the host, and spaces, line
  // breaks and non-ASCII letters are refused.
  const Case cases[] = {
      {"https://play.example.com/store/apps/details?id=slingshot", true},
      {"HTTP://example.com", true},
      {"https://example.com:8443/a#b", true},
      {"https://example.com/@studio", true},
      {"", false},
      {"https://", false},
      {"https:///path", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=slingshot", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nrm -rf", false},
      {"https://user@evil.example", false},
      {" https://example.com", false},
      {"https://exämple.com", false},
  };
  // A new runtime and recorder for each row keep the counts at 0 or 1.
  for (const Case& c : cases) {
    engine::Runtime runtime;
    auto backend = std::make_unique<engine::RecordingUrlOpener>();
    // Taken before the move below, which leaves the pointer empty.
    engine::RecordingUrlOpener& opener = *backend;
    runtime.Add<engine::BrowserModule>(std::move(backend));
    engine::LogCapture log;
    EXPECT_EQ(engine::Browser::OpenURL(c.Url), c.Opened) << c.Url;
    EXPECT_EQ(opener.Opened.size(), c.Opened ? 1u : 0u) << c.Url;
    EXPECT_EQ(log.Contains("Browser: refused to open"), !c.Opened) << c.Url;
  }
}

TEST(BrowserTest, WithoutABackendAddressesAreLogged) {
  engine::Runtime runtime;
  runtime.Add<engine::BrowserModule>();
  engine::LogCapture log;
  // Logging counts as opened, so the call still returns true.
  EXPECT_TRUE(engine::Browser::OpenURL("https://example.com/store"));
  EXPECT_TRUE(log.Contains("Browser: open https://example.com/store"));
}

}  // namespace
