#include <gtest/gtest.h>

#include <set>

#include "PlayFixture.h"
#include "economy/inventory/PlayerInventory.h"
#include "services/analytics/AnalyticsOutbox.h"
#include "services/analytics/EventLogService.h"
#include "support/LoopbackCollector.h"

namespace {

using namespace std::chrono_literals;
using playtest::PlayRound;
using UICoreECS::MainScreens;
using UICoreECS::RoundCompletedScreens;

std::vector<std::string> NamesOf(const std::vector<nlohmann::ordered_json>& events) {
  std::vector<std::string> names;
  for (const auto& e : events)
    names.push_back(e["service"].get<std::string>() + "/" + e["name"].get<std::string>());
  return names;
}

TEST_F(PlayRound, ALostRoundReachesTheCollectorInOrderWithTheGamesOwnValues) {
  testsupport::LoopbackCollector collector;
  std::ofstream(data / "remote.json") << "{ \"level_balls\": 1 }";
  setenv("ZTR_REMOTE_CONFIG_URL", ("file://" + data / "remote.json").c_str(), 1);
  setenv("ZTR_ANALYTICS_URL", collector.Url().c_str(), 1);
  Boot();
  ASSERT_TRUE(Until([&] {
    auto* project = core::ProjectContainer::Instance();
    return project && project->Component<services::EventLogService>()->IsInitialized();
  }));
  auto* project = core::ProjectContainer::Instance();
  StartAndShoot(-250, 10);
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::GetBalls); }, 900));
  Frames(3 * 60);
  TapControl(MainScreens::GetBalls, {"NoThanks"});
  ASSERT_TRUE(Until([&] { return ScreenActive(RoundCompletedScreens::EmptyScreen); }, 900));
  Frames(30);
  TapControl(RoundCompletedScreens::EmptyScreen, {"Continue"});
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }, 480));
  Tap(270, 480);
  ASSERT_TRUE(Until([&] { return Count<game::GamePlayState>() == 1; }, 30));
  ASSERT_TRUE(collector.WaitForEvents(4, 10s));
  unsetenv("ZTR_ANALYTICS_URL");
  unsetenv("ZTR_REMOTE_CONFIG_URL");

  const auto events = collector.Events();
  EXPECT_EQ(NamesOf(events),
            (std::vector<std::string>{"social/activate_app", "metrics/level_start",
                                      "metrics/level_finish", "metrics/level_start"}));
  std::set<std::string> ids;
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i]["seq"], i + 1);
    ids.insert(events[i]["id"].get<std::string>());
  }
  EXPECT_EQ(ids.size(), events.size());
  const auto& finish = events[2]["params"];
  const std::string skin =
      project->Component<economy::PlayerInventory>()->SelectedSlingshot->Name();
  EXPECT_FALSE(skin.empty());
  EXPECT_EQ(finish.dump(), nlohmann::ordered_json({{"level_number", 1},
                                                   {"level_name", "[levels/level_01.json]"},
                                                   {"level_count", 1},
                                                   {"level_diff", "regular"},
                                                   {"level_loop", 1},
                                                   {"level_random", 0},
                                                   {"result", "lose"},
                                                   {"time", finish["time"]},
                                                   {"skin_name", skin},
                                                   {"progress", 0}})
                               .dump());
  EXPECT_EQ(events[3]["params"]["level_count"], 2);
}

}  // namespace
