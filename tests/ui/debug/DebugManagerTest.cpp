/*
 * Operates the debug tools as a player would, by pressing buttons and typing keys, and checks the
 * effect on the window, the saved preferences, the world and the log. OpenTools builds the tools
 * from whatever the fixture holds at that moment, so access files and the funnel override have to
 * be in place before it is called. The window is reached by repeated taps, by a keypad code or
 * directly through ToggleDebugWindow, and the later tests take the direct way to get at the
 * controls inside it.
 */
#include "ui/debug/DebugManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "economy/inventory/PlayerInventory.h"
#include "game/world/SignalComponents.h"
#include "ui/debug/DebugMenu.h"
#include "ui/debug/LogConsole.h"
#include "ui/debug/ToolsFixture.h"

namespace {

class DebugManagerTest : public toolstest::ToolsWorld {
 protected:
  void TapVersion(int times) {
    for (int i = 0; i < times; ++i) Press(Option("Version"));
  }
  // Each character is turned into its digit value, so the string may hold nothing but the
  // characters 0 to 9.
  void Keypad(const std::string& digits) {
    for (char c : digits) Press(Key(c - '0'));
  }
  engine::InputField& Field(const char* name) {
    return *Window(name).GetComponent<engine::InputField>();
  }
  engine::Toggle& Toggle(const char* name) { return *Window(name).GetComponent<engine::Toggle>(); }
  engine::Object& OpenDebug() { return Find({"Debug Canvas", "OpenDebug"}); }
};

TEST_F(DebugManagerTest, TheTenthTapOnTheHiddenButtonOpensTheWindowAndTheCountStartsOver) {
  OpenTools();
  SettingsPanel().Switch();
  TapVersion(9);
  EXPECT_FALSE(Manager().WindowOpen());
  TapVersion(1);
  EXPECT_TRUE(Manager().WindowOpen());
  // Closing the window is not what is being counted: nine more taps bring the total to nineteen,
  // and the window stays shut because the tenth tap had set the count back to zero.
  Manager().ToggleDebugWindow(false);
  TapVersion(9);
  EXPECT_FALSE(Manager().WindowOpen());
}

// The code is matched against the last six digits typed.
TEST_F(DebugManagerTest, TheKeypadOpensTheWindowWhenTheLastSixDigitsAreTheCode) {
  // Extra digits in front slide out of the six that are compared. An extra digit after the code
  // does not close the window again, since it opened on the digit before. The last case has the
  // right digits in the wrong order.
  struct Case {
    const char* Typed;
    bool Opens;
  } cases[] = {{"314159", true},  {"99314159", true}, {"31415", false},
               {"314158", false}, {"3141593", true},  {"413159", false}};
  OpenTools();
  SettingsPanel().Switch();
  Frame(3);
  for (const Case& c : cases) {
    Manager().ToggleDebugWindow(false);
    // Six neutral digits push out what the previous case typed; otherwise its tail could combine
    // with the new digits into a match or spoil one.
    Keypad("888888");
    Keypad(c.Typed);
    EXPECT_EQ(Manager().WindowOpen(), c.Opens) << c.Typed;
  }
}

TEST_F(DebugManagerTest, WithoutAGoodAccessCodeFileTheKeypadOpensNothing) {
  // An empty File stands for no file at all. The code must be a JSON string, so the same digits as
  // a number are refused, and the last case fails because its sixth digit is 0.
  struct Case {
    std::optional<std::string> File;
    const char* Said;
  } cases[] = {
      {std::nullopt, "debug_access.json; the keypad opens nothing"},
      {"not json", "debug_access.json: not JSON; the keypad opens nothing"},
      {"{\"accessCode\": 314159}", "expected \"accessCode\" as a string of six digits"},
      {"{\"accessCode\": \"31415\"}", "must be six digits from 1 to 9"},
      {"{\"accessCode\": \"314150\"}", "must be six digits from 1 to 9"},
  };
  for (const Case& c : cases) {
    // The tools of the previous case have to go first, and the frame lets their destruction
    // finish, so that the next OpenTools reads the new file into fresh tools.
    if (tools) engine::Destroy(tools);
    Frame();
    const auto file = engine::Paths::DataDir() / gameui::DebugAccessCode::FileName;
    std::filesystem::remove(file);
    if (c.File) std::ofstream(file) << *c.File;
    // Cleared before the tools open, because the complaint about the file is logged while they
    // start and must be counted for this case alone.
    log.Clear();
    OpenTools(std::nullopt);
    EXPECT_EQ(log.Count(c.Said), 1) << c.Said;
    EXPECT_FALSE(Manager().HasAccessCode());
    SettingsPanel().Switch();
    Frame(3);
    Keypad("314159");
    EXPECT_FALSE(Manager().WindowOpen()) << c.Said;
  }
}

TEST_F(DebugManagerTest, LevelsAreTypedFromOneAndAJumpToFiveStartsLevelIndexFourAfresh) {
  OpenTools();
  Manager().ToggleDebugWindow(true);
  Frame();
  engine::InputField& level = Field("LevelField");
  // Levels count from 1, so a leading 0 turns into 1 as it is typed. That is why "05" gives "15":
  // the 0 has become 1 before the 5 arrives. In "10" the 0 is not leading and stays. A minus sign
  // also leaves 1.
  struct Case {
    const char* Typed;
    const char* Shown;
  } cases[] = {{"0", "1"}, {"-", "1"}, {"05", "15"}, {"10", "10"}};
  for (const Case& c : cases) {
    level.SetTextWithoutNotify("");
    Press(Window("LevelField"));
    // The minus goes in as a key press, not as text, so Type gets an empty string for that case.
    Type(c.Typed[0] == '-' ? "" : c.Typed);
    if (c.Typed[0] == '-') PressKey(engine::Key::Minus);
    EXPECT_EQ(level.GetText(), c.Shown) << c.Typed;
  }
  level.SetTextWithoutNotify("");
  Press(Window("LevelField"));
  Type("5");
  Press(Window("Jump"));
  // The typed level 5 is index 4, since the stored index counts from 0. The jump is written to
  // disk at once, asks for the next level through a single NextLevelState, and closes the window.
  EXPECT_EQ(progression.CurrentLevel, 4);
  EXPECT_EQ(Count<game::NextLevelState>(), 1);
  EXPECT_EQ(OnDisk()->GetInt("ls_current_level", -1), 4);
  EXPECT_FALSE(Manager().WindowOpen());
}

TEST_F(DebugManagerTest, ANonNumberOrANegativeLevelJumpsNowhere) {
  OpenTools();
  Manager().ToggleDebugWindow(true);
  // Setting the text directly gets past the corrections made while typing, so that Jump itself has
  // to deal with a value that is no number.
  Field("LevelField").SetTextWithoutNotify("1x");
  Press(Window("Jump"));
  EXPECT_EQ(log.Count("DebugManager: \"1x\" is not a whole number; nothing changes"), 1);
  EXPECT_TRUE(Manager().WindowOpen());
  gameui::DebugMenu* menu = nullptr;
  // The menu is looked up through the screen entities; a screen reference may be empty, and the
  // first screen with a DebugMenu is taken.
  for (ecs::Entity e : world.Filter<ecs::Inc<UICoreECS::UIScreen>>())
    if (auto* screen = world.Get<UICoreECS::UIScreen>(e).Screen.Get())
      if (!menu) menu = screen->GetObject().GetComponent<gameui::DebugMenu>();
  ASSERT_NE(menu, nullptr);
  // The level goes straight to the menu because the field would not let a minus through. The
  // refusal comes from DebugMenuSystem, hence the frame before the log is read.
  menu->ChangeLevel(-3);
  Frame();
  EXPECT_EQ(log.Count("DebugMenuSystem: level -3 does not exist; no jump"), 1);
  EXPECT_EQ(Count<game::NextLevelState>(), 0);
  EXPECT_EQ(progression.CurrentLevel, 0);
}

TEST_F(DebugManagerTest, UnlockAllAndCoinsGiveEveryItemAndAThousandCoins) {
  OpenTools();
  Manager().ToggleDebugWindow(true);
  Frame();
  const int before = wallets->Player().Amount();
  Press(Window("Coins"));
  EXPECT_EQ(wallets->Player().Amount(), before + 1000);
  // The amount on disk must match right after the press, with no frame in between.
  EXPECT_EQ(OnDisk()->GetInt(wallets->Player().Key(), 0), before + 1000);
  Press(Window("UnlockAll"));
  EXPECT_TRUE(inventory->GetNoAquiredBullets(*balls).empty());
  EXPECT_TRUE(inventory->GetNoAquiredSlingshots(*slingshots).empty());
}

TEST_F(DebugManagerTest, HidingTheInterfaceLeavesOnlyTheButtonThatBringsTheWindowBack) {
  OpenTools();
  Manager().ToggleDebugWindow(true);
  Frame();
  auto* group = uiRoot->GetComponent<engine::CanvasGroup>();
  EXPECT_TRUE(Toggle("Interface").IsOn());
  EXPECT_FALSE(OpenDebug().ActiveSelf());
  Press(Window("Interface"));
  // Hiding works through the alpha of the group on uiRoot. The debug window sits under its own
  // Debug Canvas, which is why its toggle can still be pressed to bring the interface back.
  EXPECT_EQ(group->Alpha, 0);
  EXPECT_TRUE(OpenDebug().ActiveSelf());
  Manager().ToggleDebugWindow(false);
  Press(OpenDebug());
  EXPECT_TRUE(Manager().WindowOpen());
  Press(Window("Interface"));
  EXPECT_EQ(group->Alpha, 1);
  EXPECT_FALSE(OpenDebug().ActiveSelf());
}

TEST_F(DebugManagerTest, TheChromaKeyBackdropShowsOnlyWhileItsToggleIsOn) {
  OpenTools();
  Manager().ToggleDebugWindow(true);
  Frame();
  auto* backdrop = Find({"Chroma Key"}).GetComponent<engine::RendererComponent>();
  EXPECT_FALSE(backdrop->Enabled());
  Press(Window("ChromaKey"));
  EXPECT_TRUE(backdrop->Enabled());
  Press(Window("ChromaKey"));
  EXPECT_FALSE(backdrop->Enabled());
}

TEST_F(DebugManagerTest, TheFunnelToggleAndFieldDriveTheLevelOrderOverride) {
  // Set before OpenTools so that the toggle and the field start out showing this override.
  funnel = std::make_shared<gameui::DebugFunnelOverride>(2, false);
  OpenTools();
  Manager().ToggleDebugWindow(true);
  Frame();
  EXPECT_TRUE(Toggle("Funnel").IsOn()) << "launched with --funnel 2";
  EXPECT_EQ(Field("FunnelField").GetText(), "2");
  EXPECT_EQ(funnel->FunnelId(), 2);
  Press(Window("FunnelField"));
  PressKey(engine::Key::Backspace);
  Type("1");
  // Each edit takes effect as it is typed, without a confirming press.
  EXPECT_EQ(funnel->FunnelId(), 1);
  Press(Window("Funnel"));
  EXPECT_EQ(funnel->FunnelId(), std::nullopt) << "switched off: the remote funnel";
  // Switching back on finds the 1 still in the field, so one Backspace empties it. An empty ID
  // counts as no override even though the toggle is on.
  Press(Window("Funnel"));
  Press(Window("FunnelField"));
  PressKey(engine::Key::Backspace);
  EXPECT_EQ(funnel->FunnelId(), std::nullopt);
  EXPECT_EQ(
      log.Count("DebugManager: funnel ID \"\" is not a whole number; the remote funnel holds"), 1);
}

TEST_F(DebugManagerTest, TheConsoleShowsTheLatestLogLinesAndTheAdPageTheAdsState) {
  OpenTools();
  Manager().ToggleDebugWindow(true);
  engine::Log::Error("<color=red>Probe</color>: something broke");
  Press(Window("Console"));
  auto* text =
      Find({"Debug Canvas", "DebugWindow", "Console", "Body"}).GetComponent<engine::Text>();
  // The line was logged before the console was opened, so it comes from the kept lines. The colour
  // tags are stripped and the level becomes a leading letter, E for an error; an info line has two
  // spaces there.
  EXPECT_NE(text->GetText().find("E Probe: something broke\n"), std::string::npos);
  engine::Log::Info("a later line");
  Frame();
  EXPECT_NE(text->GetText().find("  a later line\n"), std::string::npos);
  Press(Find({"Debug Canvas", "DebugWindow", "Console", "Close"}));
  Press(Window("AdNetwork"));
  auto* ads =
      Find({"Debug Canvas", "DebugWindow", "AdNetwork", "Body"}).GetComponent<engine::Text>();
  EXPECT_NE(ads->GetText().find("Service: NoAdsService\nInterstitial ready: yes"),
            std::string::npos)
      << ads->GetText();
  EXPECT_NE(ads->GetText().find("Granted actions waiting: 0 of 4"), std::string::npos);
}

// The console's lines live in a ring: once it is full the oldest give way, in order.
TEST_F(DebugManagerTest, TheConsoleKeepsTheLatestLinesOnceItsRingIsFull) {
  OpenTools();
  auto* console = Find({"Debug Canvas"}).GetComponent<gameui::LogConsole>();
  ASSERT_NE(console, nullptr);
  const int logged = static_cast<int>(gameui::LogConsole::KeptLines) + 5;
  for (int i = 0; i < logged; ++i)
    engine::Log::Warning("line " + std::to_string(i) + std::string(static_cast<size_t>(i), '.'));
  const std::vector<std::string> lines = console->Lines();
  ASSERT_EQ(lines.size(), gameui::LogConsole::KeptLines);
  EXPECT_EQ(lines.front(), "W line 5.....");
  EXPECT_EQ(lines.back(), "W line " + std::to_string(logged - 1) +
                              std::string(static_cast<size_t>(logged - 1), '.'));
  Manager().ToggleDebugWindow(true);
  Press(Window("Console"));
  auto* text =
      Find({"Debug Canvas", "DebugWindow", "Console", "Body"}).GetComponent<engine::Text>();
  EXPECT_NE(text->GetText().find(lines.back() + "\n"), std::string::npos);
}

}  // namespace
