/*
 * Presses the gear and option buttons of the settings panel and checks each switch where it takes
 * effect: in the live PlayerSettings, in the saved values and on the button's icon. The accessors
 * look their component up again on each call, so assertions read the current state.
 */
#include "ui/settings/SettingsPanel.h"

#include <gtest/gtest.h>

#include "ui/debug/ToolsFixture.h"

namespace {

using engine::HapticPattern;

class SettingsPanelTest : public toolstest::ToolsWorld {
 protected:
  void SetUp() override { OpenTools(); }
  gameui::PlayerSettings& Player() { return *project->Component<gameui::PlayerSettings>(); }
  engine::CanvasGroup& Options() {
    return *Settings("Options").GetComponent<engine::CanvasGroup>();
  }
  // An image without a sprite gives an empty string, so a missing icon fails the comparison
  // instead of dereferencing null.
  std::string Icon(const char* button) {
    auto* image = Option(button).FindChild("Icon")->GetComponent<engine::Image>();
    return image->Sprite ? image->Sprite->Key() : "";
  }
};

TEST_F(SettingsPanelTest, TheGearFoldsTheOptionsOutAndBackInWithoutBlockingTheAimWhenIn) {
  EXPECT_EQ(Options().Alpha, 0);
  EXPECT_FALSE(Options().BlocksRaycasts);
  Press(Settings("Gear"));
  Frame(3);
  EXPECT_TRUE(SettingsPanel().Shown());
  EXPECT_EQ(Options().Alpha, 1);
  EXPECT_TRUE(Options().Interactable && Options().BlocksRaycasts);
  Press(Settings("Gear"));
  Frame(3);
  EXPECT_EQ(Options().Alpha, 0);
  EXPECT_FALSE(Options().Interactable || Options().BlocksRaycasts);
}

TEST_F(SettingsPanelTest, SwitchingSoundSavesItAppliesItAndShowsItsIcon) {
  EXPECT_EQ(Icon("Sound"), "screens/sprites/sound_on.json");
  Press(Settings("Gear"));
  Press(Option("Sound"));
  EXPECT_FALSE(Player().SoundsEnabled);
  // The default of 7 is neither on nor off, so a key that was never saved fails here instead of
  // passing as 0.
  EXPECT_EQ(OnDisk()->GetInt("sounds_enabled", 7), 0);
  EXPECT_EQ(Icon("Sound"), "screens/sprites/sound_off.json");
  Press(Option("Sound"));
  EXPECT_EQ(OnDisk()->GetInt("sounds_enabled", 7), 1);
  EXPECT_EQ(Icon("Sound"), "screens/sprites/sound_on.json");
}

TEST_F(SettingsPanelTest, OnlyTurningVibrationOnGivesALightHaptic) {
  Press(Settings("Gear"));
  // Drops what was recorded so far, so that the list below holds only what the Vibration button
  // played.
  haptics.Clear();
  Press(Option("Vibration"));
  EXPECT_FALSE(Player().VibroEnbaled);
  EXPECT_EQ(OnDisk()->GetInt("vibro_enabled", 7), 0);
  EXPECT_TRUE(haptics.Played.empty()) << "turning it off";
  EXPECT_EQ(Icon("Vibration"), "screens/sprites/vibro_off.json");
  Press(Option("Vibration"));
  EXPECT_EQ(haptics.Played, (std::vector<HapticPattern>{HapticPattern::LightImpact}));
  EXPECT_EQ(Icon("Vibration"), "screens/sprites/vibro_on.json");
}

}  // namespace
