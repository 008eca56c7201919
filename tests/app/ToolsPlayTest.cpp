#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "bridge/time/LocalClock.h"
#include "engine/platform/Network.h"
#include "services/notifications/NotificationsService.h"
#include "ui/debug/DebugManager.h"

namespace {

using bridge::CalendarDate;
using UICoreECS::MainScreens;
using UICoreECS::PopUpScreens;

constexpr CalendarDate kDay{2024, 3, 4};
constexpr const char* kStore = "https://store.example.com/apps/slingshot-knockdown";

// Keys the test types, as a keyboard would.
class Keyboard final : public engine::IInputBackend {
 public:
  void Poll(std::int64_t, std::vector<engine::InputEvent>& out) override {
    for (auto& e : _next) out.push_back(e);
    _next.clear();
  }
  void Queue(engine::Key key, bool down) {
    engine::InputEvent e;
    e.Type = down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp;
    e.KeyCode = key;
    _next.push_back(e);
  }

 private:
  std::vector<engine::InputEvent> _next;
};

// The whole game headless with the test as the tester: its finger, its keyboard, and a browser
// that only records the pages the game opens.
class ToolsPlay : public playtest::PlayRound {
 protected:
  void Launch(CalendarDate date, bool bot = false, std::optional<int> level = std::nullopt) {
    askToRate = true;
    Boot([&](app::CommandLine& cl) {
      cl.Date = date;
      cl.Autoplay = bot;
      cl.Level = level;
    });
    auto keys = std::make_unique<Keyboard>();
    keyboard = keys.get();
    host->AddInputBackend(std::move(keys));
    browser = dynamic_cast<engine::RecordingBrowser*>(
        &host->Runtime().Module<engine::NetworkModule>().Browser());
    ASSERT_NE(browser, nullptr);
  }
  engine::Object& InScene(std::initializer_list<const char*> path) {
    engine::Object* o = host->Runtime().Scenes().ActiveScene()->Find("Tools");
    for (const char* name : path) {
      o = o ? o->FindChild(name) : nullptr;
      EXPECT_NE(o, nullptr) << name;
    }
    return *o;
  }
  void Type(char digit) {
    const auto key = static_cast<engine::Key>(static_cast<int>(engine::Key::Alpha0) + digit - '0');
    keyboard->Queue(key, true);
    host->Frame();
    keyboard->Queue(key, false);
    host->Frame();
  }
  gameui::DebugManager& Manager() {
    return *gameui::DebugManager::InScene(host->Runtime().Scenes().ActiveScene());
  }
  bool Prompt() { return ScreenActive(PopUpScreens::RateUs); }
  // The level index in play, or -1 while the round's scene is still coming up.
  int LevelIndex() {
    engine::Scene* scene = host->Runtime().Scenes().ActiveScene();
    engine::Object* spawner = scene ? scene->Find("[LevelSpawner]") : nullptr;
    auto* provider = spawner ? spawner->GetComponent<game::LevelSpawnerProvider>() : nullptr;
    return provider && provider->Progression() ? provider->Progression()->CurrentLevel : -1;
  }
  // Plays on until level index `level` has spawned; tells whether the prompt showed meanwhile.
  bool PromptBefore(int level) {
    bool seen = false;
    EXPECT_TRUE(Until(
        [&] {
          seen = seen || Prompt();
          return LevelIndex() == level && ScreenActive(MainScreens::TTS);
        },
        6000))
        << "level index " << level;
    for (int i = 0; i < 30; ++i, host->Frame()) seen = seen || Prompt();
    return seen;
  }

  Keyboard* keyboard = nullptr;
  engine::RecordingBrowser* browser = nullptr;
};

TEST_F(ToolsPlay, TheTesterTapsTheHiddenButtonTenTimesAndTheNextRoundIsLevelTen) {
  Launch(kDay);
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }));
  TapObject(InScene({"Settings Canvas", "Settings", "Gear"}));
  Frames(12);
  for (int i = 0; i < 10; ++i)
    TapObject(InScene({"Settings Canvas", "Settings", "Options", "Version"}));
  ASSERT_TRUE(Manager().WindowOpen());
  TapObject(InScene({"Debug Canvas", "DebugWindow", "Card", "LevelField"}));
  Type('1');
  Type('0');
  TapObject(InScene({"Debug Canvas", "DebugWindow", "Card", "Jump"}));
  EXPECT_FALSE(Manager().WindowOpen());
  ASSERT_TRUE(Until([&] {
    return Progression().LastSpawnedLevel == "[levels/level_10.json]" &&
           ScreenActive(MainScreens::TTS);
  }));
  EXPECT_EQ(Progression().CurrentLevel, 9);
  engine::Object* number =
      Control(UICoreECS::BackwardScreens::StatusOverlay, {"ProgressBar", "CurrentLevel", "Number"});
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetComponent<engine::Text>()->GetText(), "10");
}

// The shipped prompt asks at level index 5; the second time needs a win at least a day later.
TEST_F(ToolsPlay, RateUsComesAtItsLevelFiveStarsOpenTheStoreAndTheSecondComesADayLaterAfterAWin) {
  Launch(kDay, false, 5);
  ASSERT_TRUE(Until([&] { return Prompt() && ScreenActive(MainScreens::TTS); }));
  Frames(30);  // The level's loading view fades out.
  engine::Object* stars = Control(PopUpScreens::RateUs, {"Card", "Stars"});
  ASSERT_NE(stars, nullptr);
  TapObject(*stars->FindChild("Star5"));
  TapControl(PopUpScreens::RateUs, {"Card", "Rate"});
  Frames(2);
  EXPECT_FALSE(Prompt());
  EXPECT_EQ(browser->Opened, std::vector<std::string>{kStore});

  Launch(kDay, true);  // The bot plays: the same day, a win is not enough.
  EXPECT_FALSE(PromptBefore(6));
  Launch({2024, 3, 5}, true);
  EXPECT_TRUE(PromptBefore(7));
  EXPECT_TRUE(browser->Opened.empty()) << "the bot closes the prompt without rating";
  Launch({2024, 3, 9}, true);
  EXPECT_FALSE(PromptBefore(8)) << "never a third time";
  EXPECT_EQ(engine::Prefs::GetInt("rateus", -1), 1);
}

// The ad page stands in for a mediation debugger: the desktop's test network, unit by unit.
TEST_F(ToolsPlay, TheAdNetworkPageShowsTheTestNetworksUnits) {
  Launch(kDay);
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }));
  Manager().ToggleDebugWindow(true);
  TapObject(InScene({"Debug Canvas", "DebugWindow", "Card", "AdNetwork"}));
  const engine::Text* body =
      InScene({"Debug Canvas", "DebugWindow", "AdNetwork", "Body"}).GetComponent<engine::Text>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(Until([&] {
    return body->GetText().find("interstitial test-interstitial: loaded") != std::string::npos;
  })) << body->GetText();
  EXPECT_NE(body->GetText().find("Service: MediationAdsService"), std::string::npos);
  EXPECT_NE(body->GetText().find("Test network: initialised"), std::string::npos);
  EXPECT_NE(body->GetText().find("rewarded test-rewarded: "), std::string::npos);
}

// Test reminders reach the service kept across scene loads: its next reminders take minutes.
TEST_F(ToolsPlay, TestRemindersPutTheNotificationsServiceInTestMode) {
  Launch(kDay);
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }));
  services::NotificationsService* service = nullptr;
  for (const auto& root : host->Runtime().Scenes().PersistentScene().Roots())
    if (!service) service = root->GetComponentInChildren<services::NotificationsService>(true);
  ASSERT_NE(service, nullptr);
  EXPECT_FALSE(service->Backend().TestMode());
  Manager().ToggleDebugWindow(true);
  TapObject(InScene({"Debug Canvas", "DebugWindow", "Card", "TestReminders"}));
  EXPECT_TRUE(service->Backend().TestMode());
}

}  // namespace
