#pragma once

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "PlayFixture.h"
#include "ads/IAdsService.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/testnetwork/TestAdNetwork.h"
#include "ui/settings/PrivacyPolicyWindow.h"

namespace playtest {

using UICoreECS::MainScreens;
using UICoreECS::RoundCompletedScreens;

// The real game headless over the test ad network, played through pointer input: the test's
// finger taps the offers and the ads' own close buttons.
class AdsPlay : public PlayRound {
 protected:
  ~AdsPlay() override { unsetenv("ZTR_REMOTE_CONFIG_URL"); }

  // Remote values the game reads at start, e.g. "\"level_balls\": 1".
  void Remote(const std::string& values) {
    std::string config = data / "remote.json";
    std::ofstream(config) << "{ " << values << " }";
    setenv("ZTR_REMOTE_CONFIG_URL", ("file://" + config).c_str(), 1);
  }
  void Launch(const std::string& ads, const std::function<void(app::CommandLine&)>& more = {}) {
    Boot([&](app::CommandLine& cl) {
      cl.Ads = ads;
      cl.Region = "US";
      if (more) more(cl);
    });
  }
  sdk::TestAdNetwork& Network() {
    return *core::ProjectContainer::Instance()->Component<sdk::TestAdNetwork>();
  }
  ads::IAdsService& Ads() {
    return *core::ProjectContainer::Instance()->Component<ads::IAdsService>();
  }
  sdk::TestAdOverlay* Overlay() { return Network().OpenOverlay(); }
  void TapClose() {
    ASSERT_NE(Overlay(), nullptr);
    ASSERT_TRUE(Overlay()->Closable());
    TapObject(Overlay()->CloseButton()->GetObject());
  }
  // Shoots the round's only ball far from the dummy; the extra-balls offer comes up.
  void FailTheRound() {
    StartAndShoot(-250, 10);
    ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::GetBalls); }, 840));
  }
  // Wins level 1 and walks its reward screens to the next level.
  void WinLevelOne() {
    StartAndShoot(0, 60);
    ASSERT_TRUE(Until([&] { return Count<game::RoundCompletedState>() == 1; }, 360));
    WalkTheRewards();
  }
  void WalkTheRewards() {
    ASSERT_TRUE(Until(
        [&] {
          engine::Object* next = Control(RoundCompletedScreens::GiftBox, {"Card", "Continue"});
          return next && next->ActiveInHierarchy();
        },
        360));
    TapControl(RoundCompletedScreens::GiftBox, {"Card", "Continue"});
    ASSERT_TRUE(Until([&] { return ScreenActive(RoundCompletedScreens::BonusCoins); }, 60));
    Frames(4 * 60);
    TapControl(RoundCompletedScreens::BonusCoins, {"Panel", "Next"});
  }
  std::string Balls() {
    engine::Object* amount = Control(MainScreens::GamePlay, {"RemainingBalls", "Amount"});
    return amount ? amount->GetComponent<engine::Text>()->GetText() : "";
  }

  engine::LogCapture log;
};

}  // namespace playtest
