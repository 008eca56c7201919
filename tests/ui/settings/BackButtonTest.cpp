/*
 * Presses Escape and checks that one press closes one thing, the frontmost, and opens the settings
 * when nothing is open. The tools fixture supplies the settings panel and the debug manager, while
 * the pop-up lives as a screen entity in the world.
 */
#include "ui/settings/BackButton.h"

#include <gtest/gtest.h>

#include "ui/debug/ToolsFixture.h"

namespace {

using UICoreECS::Layers;
using UICoreECS::PopUpScreens;

class BackButtonTest : public toolstest::ToolsWorld {
 protected:
  void SetUp() override { OpenTools(); }
  void Back() { PressKey(engine::Key::Escape); }
  bool PromptShown() {
    // The entity can be there while its screen is hidden, so Active is checked as well.
    ecs::Entity e = ScreenEntity(Layers::PopUps, PopUpScreens::RateUs);
    return !e.IsNull() && world.Get<UICoreECS::UIScreen>(e).Active;
  }
};

TEST_F(BackButtonTest, WithNothingOpenBackOpensTheSettingsAndThenClosesThem) {
  Back();
  EXPECT_TRUE(SettingsPanel().Shown());
  Back();
  EXPECT_FALSE(SettingsPanel().Shown());
}

// The debug window draws above the settings, the settings above the screens' pop-ups.
TEST_F(BackButtonTest, BackClosesWhatIsInFrontFirst) {
  Request(PopUpScreens::RateUs);
  Frame(2);
  SettingsPanel().Switch();
  Manager().ToggleDebugWindow(true);
  Manager().ShowConsole();
  Frame();

  Back();
  EXPECT_TRUE(Manager().WindowOpen()) << "the console on the window goes first";
  Back();
  EXPECT_FALSE(Manager().WindowOpen());
  EXPECT_TRUE(SettingsPanel().Shown());
  Back();
  EXPECT_FALSE(SettingsPanel().Shown());
  EXPECT_TRUE(PromptShown());
  Back();
  // The pop-up closes through the world and needs a frame, unlike the windows above.
  Frame();
  EXPECT_FALSE(PromptShown());
  EXPECT_EQ(log.Count("Analytics: RateUS rateResult=0"), 1);
  EXPECT_FALSE(SettingsPanel().Shown());
}

}  // namespace
