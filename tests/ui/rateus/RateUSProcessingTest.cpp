/*
 * Runs the system that asks for the rate-us pop-up and checks when it asks. Spawn fixes the date,
 * sends a level-spawned signal through a fresh ECS world, runs the systems once and looks for the
 * show-screen request. What carries over from one Spawn to the next is the stored preferences
 * "rateus" and "timeCollected", so tests set those first and read them back afterwards.
 */
#include "ui/rateus/RateUSProcessing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bridge/time/LocalClock.h"
#include "economy/StoreFixture.h"
#include "engine/core/Log.h"
#include "ui/core/ScreenComponents.h"

namespace {

using bridge::CalendarDate;
using bridge::LocalClock;

// The clock reads noon on this date, as the stored 2024-03-05T12:00:00 further down shows, so
// offsets in whole hours are exact.
constexpr CalendarDate kToday{2024, 3, 5};

class RateUSProcessingTest : public economytest::StoreFixture {
 protected:
  // The date override is static and outlives the fixture; left set, it would reach tests that run
  // later in the process.
  void TearDown() override { LocalClock::SetToday(std::nullopt); }

  // One world from its start: a level spawns with `level` current; true when it asks for the
  // prompt.
  bool Spawn(int level, bool won) {
    LocalClock::SetToday(kToday);
    auto config = std::make_shared<gameui::RateUSBehaviourConfig>();
    config->AndroidConfig.ShowLevel = 3;
    ecs::World world;
    ecs::Systems systems(world);
    game::LevelProgressionInfo progression;
    progression.CurrentLevel = level;
    progression.IsWin = won;
    systems.Add<gameui::RateUSProcessing>(config).Inject(progression);
    systems.Init();
    world.Add<game::LevelSpawnedSignal>(world.NewEntity());
    systems.Run();
    // A count, not a flag, so that two requests in one run fail as surely as none.
    int prompts = 0;
    for (ecs::Entity e : world.Filter<ecs::Inc<UICoreECS::ShowScreenTag>>()) {
      const auto& tag = world.Get<UICoreECS::ShowScreenTag>(e);
      prompts += tag.Layer == 4 && tag.ID == 1;
    }
    systems.Destroy();
    return prompts == 1;
  }
  static std::string HoursAgo(int hours) {
    return LocalClock::FormatTime(LocalClock::Now().Local() - std::chrono::hours(hours));
  }
};

TEST_F(RateUSProcessingTest, ThePromptComesAtTheLevelThenOnceADayLaterAfterAWinThenNever) {
  // HoursAgo is called while the table is built, before the first Spawn, so the date has to be
  // fixed here too.
  LocalClock::SetToday(kToday);
  struct Case {
    const char* What;
    std::optional<int> Stored;
    std::optional<std::string> Collected;
    int Level;
    bool Won;
    bool Prompt;
    std::optional<int> StoredAfter;
  } cases[] = {
      {"before the level", std::nullopt, std::nullopt, 2, true, false, std::nullopt},
      {"at the level", std::nullopt, std::nullopt, 3, false, true, 0},
      {"first reached later", std::nullopt, std::nullopt, 7, false, true, 0},
      {"a day later after a win", 0, HoursAgo(24), 4, true, true, 1},
      {"a day later after a loss", 0, HoursAgo(24), 4, false, false, 0},
      {"23 hours later", 0, HoursAgo(23), 4, true, false, 0},
      {"a day later on the level itself", 0, HoursAgo(48), 3, true, false, 0},
      {"after the second", 1, HoursAgo(72), 9, true, false, 1},
      {"no time stored", 0, std::nullopt, 4, true, false, 0},
  };
  for (const Case& c : cases) {
    engine::Prefs::DeleteAll();
    if (c.Stored) engine::Prefs::SetInt("rateus", *c.Stored);
    if (c.Collected) engine::Prefs::SetString("timeCollected", *c.Collected);
    EXPECT_EQ(Spawn(c.Level, c.Won), c.Prompt) << c.What;
    EXPECT_EQ(engine::Prefs::HasKey("rateus"), c.StoredAfter.has_value()) << c.What;
    // -1 stands for a missing key, since 0 is a real stored value.
    EXPECT_EQ(engine::Prefs::GetInt("rateus", -1), c.StoredAfter.value_or(-1)) << c.What;
  }
}

TEST_F(RateUSProcessingTest, TheFirstPromptIsStoredWithItsTimeAndFlushedAtOnce) {
  ASSERT_TRUE(Spawn(3, false));
  // The fallback 9 keeps a missing key from passing as the stored 0.
  EXPECT_EQ(OnDisk()->GetInt("rateus", 9), 0);
  EXPECT_EQ(OnDisk()->GetString("timeCollected"), "2024-03-05T12:00:00");
}

TEST_F(RateUSProcessingTest, AnUnreadableTimeShowsNoSecondPromptAndSaysSoOnce) {
  engine::Prefs::SetInt("rateus", 0);
  // Read month first, this time is exactly 24 hours old and the second prompt would be due after
  // the win, so the refusal comes from its form alone.
  engine::Prefs::SetString("timeCollected", "03/04/2024 12:00");
  engine::LogCapture log;
  EXPECT_FALSE(Spawn(5, true));
  EXPECT_EQ(log.Count("RateUSProcessing: stored \"timeCollected\" (\"03/04/2024 12:00\") is not a "
                      "date and time; the second prompt is not shown"),
            1);
  EXPECT_EQ(engine::Prefs::GetString("timeCollected"), "03/04/2024 12:00") << "left as found";
}

}  // namespace
