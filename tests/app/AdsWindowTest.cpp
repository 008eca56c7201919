/*
 * Ad screens are checked by their pixels: the game runs in a real window, is brought to a known
 * state, and a screenshot is searched for the colours of the banner, overlay, card, buttons and
 * text. The colour tests at the top accept a small spread around a tone, and counts within a
 * region are compared with limits instead of an exact picture. Game state is awaited before each
 * shot, since a picture taken too early would show another screen.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AdsFixture.h"
#include "engine/render/RenderDevice.h"
#include "sdk/testnetwork/TestBannerView.h"
#include "services/connectivity/ConnectionCheck.h"
#include "support/ScreenshotStats.h"

namespace {

using testsupport::Near;
using testsupport::Screenshot;
using UICoreECS::MainScreens;

bool Black(const unsigned char* p) {
  return p[0] < 12 && p[1] < 12 && p[2] < 12;
}
bool BannerAd(const unsigned char* p) {
  return Near(p, 0xE6, 0xE6, 0xE6, 12);
}
bool OverlayBack(const unsigned char* p) {
  return Near(p, 0x14, 0x20, 0x2E, 14);
}
bool AdCard(const unsigned char* p) {
  return Near(p, 0x2E, 0x86, 0xDE, 24);
}
bool Progress(const unsigned char* p) {
  return Near(p, 0xF5, 0xA6, 0x23, 30);
}
// The banner's grey is 0xE6, which is 230, so its plain area does not count as white.
bool White(const unsigned char* p) {
  return p[0] > 235 && p[1] > 235 && p[2] > 235;
}
bool Green(const unsigned char* p) {
  return Near(p, 0x3C, 0xC8, 0x5A, 30);
}
bool Red(const unsigned char* p) {
  return Near(p, 0xE5, 0x48, 0x4D, 40);
}

// The game in a window on the simulated clock, played by the test's finger as in AdsPlay;
// screenshots are taken when the game shows what they check.
class AdsWindow : public playtest::AdsPlay {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so nothing tries to open a window
    // without a display.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  }
  void LaunchInWindow(const std::string& ads,
                      const std::function<void(app::CommandLine&)>& more = {}) {
    Launch(ads, [&](app::CommandLine& cl) {
      cl.Headless = false;
      cl.SimulatedClock = true;
      // Runs last, so a test can override the settings above as well as those made by Launch.
      if (more) more(cl);
    });
    ASSERT_FALSE(host->Headless()) << "no window could be opened";
  }
  Screenshot Shot(const std::string& name) {
    const std::string file = data / name;
    // The request must come before the frame, because that frame draws and writes the file that is
    // then loaded.
    engine::Renderer::RequestScreenshot(file);
    host->Frame();
    return Screenshot::Load(file);
  }
  // Asks for an impression and not just a loaded ad, so the banner has been shown by the time this
  // is true.
  bool BannerFilled() {
    for (const auto& unit : Network().State().Units)
      if (unit.Format == sdk::TestAdFormat::Banner && unit.Impressions > 0) return true;
    return false;
  }
  // The first row from the top that the banner strip covers.
  int BannerTop(const Screenshot& s) {
    // The banner height is given in points on a 360-point-wide screen; in a shot 720 pixels wide,
    // each point takes 2 pixels. Row 0 is the top, so the height is subtracted from H.
    return s.H - static_cast<int>(sdk::TestBannerView::HeightPoints * s.W / 360.0f);
  }
};

// The failed round's offer with the banner below it, then the rewarded video counting down.
TEST_F(AdsWindow, TheBannerUnderTheOfferThenTheRewardedCountdown) {
  Remote("\"level_balls\": 1");
  LaunchInWindow("fill=1,display-fail=0,video-length=5");
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS) && BannerFilled(); }, 600));
  TapControl(MainScreens::TTS, {});
  ASSERT_TRUE(Until([&] { return Count<game::GamePlayState>() == 1; }, 30));
  Frames(30);
  Screenshot round = Shot("round.png");
  ASSERT_TRUE(round);
  const int top = BannerTop(round);
  const int side = round.W / 20;
  // The two side bands together hold 2 * side * (H - top - 2) pixels, and the counts must add up
  // to exactly that, so one pixel that is not black fails. The first two rows are left out to
  // avoid the strip's edge.
  EXPECT_EQ(round.Count(top + 2, round.H, Black, 0, side) +
                round.Count(top + 2, round.H, Black, round.W - side, round.W),
            2 * side * (round.H - top - 2))
      << "the opaque black strip either side of the ad";
  EXPECT_GT(round.Count(top + 4, round.H - 4, BannerAd, round.W / 2 - 100, round.W / 2 + 100), 2000)
      << "the test banner at the centre";
  // The remaining-balls counter's white ball sits above the strip, not under it.
  EXPECT_GT(round.Count(top - 140, top, White, 0, 150), 400);
  EXPECT_EQ(round.Count(top + 2, round.H, White, 0, 150), 0);

  // The only ball, far to the left of the dummy.
  finger->Queue(engine::InputEventType::PointerDown, 270, 300);
  host->Frame();
  // Twenty moves, one per frame, cover 12.5 * 20 = 250 pixels left and 10 down in y, ending at
  // (20, 290), where the finger lifts.
  for (int i = 1; i <= 20; ++i) {
    finger->Queue(engine::InputEventType::PointerMove, 270 - 12.5f * i, 300 - 0.5f * i);
    host->Frame();
  }
  finger->Queue(engine::InputEventType::PointerUp, 20, 290);
  host->Frame();
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::GetBalls); }, 840));
  Frames(120);
  Screenshot offer = Shot("offer.png");
  ASSERT_TRUE(offer);
  EXPECT_GT(offer.Count(0, BannerTop(offer), Green), 10000) << "the +3 balls button";
  EXPECT_EQ(offer.Count(BannerTop(offer) + 2, offer.H, Green), 0) << "nothing under the banner";

  TapControl(MainScreens::GetBalls, {"GetBalls"});
  // 90 frames are 1.5 s of a five-second video, so the bar is partly filled and the 3.5 s left are
  // shown as 4.
  Frames(90);
  Screenshot video = Shot("rewarded.png");
  ASSERT_TRUE(video);
  EXPECT_GT(video.Count(0, video.H, OverlayBack), video.W * video.H / 5) << "covers the screen";
  EXPECT_GT(video.Count(0, video.H, AdCard), 60000) << "the ad";
  const int bar = video.Count(0, video.H, Progress);
  EXPECT_GT(bar, 100) << "the countdown's bar has started";
  EXPECT_LT(bar, 2500) << "and is not full";
  EXPECT_GT(video.Count(video.H - 160, video.H - 100, White), 300) << "Reward in 4";
}

TEST_F(AdsWindow, TheInterstitialAtTheLevelChange) {
  Remote("\"inter_timer\": 0");
  LaunchInWindow("fill=1,display-fail=0,close-after=3");
  WinLevelOne();
  ASSERT_TRUE(Until([&] { return Overlay() != nullptr; }, 60));
  // Half a second into a close delay of three, so the button cannot be there yet.
  Frames(30);
  Screenshot s = Shot("interstitial.png");
  ASSERT_TRUE(s);
  EXPECT_GT(s.Count(0, s.H, OverlayBack), s.W * s.H / 5);
  EXPECT_GT(s.Count(0, s.H, AdCard), 60000);
  // Searches only the top right corner, where the close button will appear; the same corner,
  // slightly enlarged, must hold white later.
  EXPECT_EQ(s.Count(0, 90, White, s.W - 110, s.W), 0) << "no close button yet";
  ASSERT_TRUE(Until([&] { return Overlay()->Closable(); }, 240));
  // Lets the button be drawn before the shot.
  Frames(2);
  Screenshot closable = Shot("interstitial_closable.png");
  EXPECT_GT(closable.Count(0, 120, White, closable.W - 120, closable.W), 1000) << "close";
}

TEST_F(AdsWindow, TheNoConnectionWindowWhenLaunchedOffline) {
  LaunchInWindow("fill=1", [](app::CommandLine& cl) { cl.Offline = true; });
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }));
  // Makes sure the window is really up, so a failing count below points to its look and not to its
  // absence.
  ASSERT_TRUE(services::ConnectionCheck::InLoadedScenes()->Blocking());
  Frames(30);
  Screenshot s = Shot("offline.png");
  ASSERT_TRUE(s);
  // The card is looked for in the middle third of the height and its red heading in the upper half
  // of that band.
  EXPECT_GT(s.Count(s.H / 3, 2 * s.H / 3, White), 80000) << "the card";
  EXPECT_GT(s.Count(s.H / 3, s.H / 2, Red), 1500) << "NO CONNECTION";
}

TEST_F(AdsWindow, TheConsentWindowInARegionThatAsksForIt) {
  LaunchInWindow("fill=1", [](app::CommandLine& cl) { cl.Region = "DE"; });
  ASSERT_TRUE(Until([&] { return gameui::PrivacyPolicyWindow::FindShown() != nullptr; }, 300));
  Frames(10);
  Screenshot s = Shot("consent.png");
  ASSERT_TRUE(s);
  EXPECT_GT(s.Count(s.H / 4, 3 * s.H / 4, White), 100000) << "the card";
  // The button is searched for from mid-height to 30 rows below the card's band, so it is not
  // mistaken for green higher up.
  EXPECT_GT(s.Count(s.H / 2, 3 * s.H / 4 + 30, Green), 8000) << "ACCEPT";
}

}  // namespace
