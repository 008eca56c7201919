#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/GameHost.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/LevelReport.h"
#include "engine/core/Runtime.h"
#include "support/TestSupport.h"

namespace {

struct FunnelCase {
  std::string Name;
  std::optional<int> Id;  // Empty: the development (test) funnel.
  std::set<std::string> Levels;
};

std::set<std::string> LevelsOf(const std::string& funnelKey) {
  std::ifstream in(testsupport::SourceDir() / "assets" / funnelKey);
  const auto funnel = nlohmann::json::parse(in);
  std::set<std::string> levels;
  for (const auto& key : funnel.at("_levels")) levels.insert("[" + key.get<std::string>() + "]");
  return levels;
}

// Every funnel the level configuration ships, plus its test funnel.
std::vector<FunnelCase> ShippedFunnels() {
  std::ifstream in(testsupport::SourceDir() / "assets/levels/config.json");
  const auto config = nlohmann::json::parse(in);
  std::vector<FunnelCase> cases;
  int id = 0;
  for (const auto& key : config.at("_levelFunnels")) {
    cases.push_back({key.get<std::string>(), id, LevelsOf(key.get<std::string>())});
    ++id;
  }
  const std::string test = config.at("_testFunnel").get<std::string>();
  cases.push_back({test, std::nullopt, LevelsOf(test)});
  return cases;
}

// The bot plays every level of every shipped funnel with a fixed seed, using only pointer
// input; a physics or content change that makes a level unwinnable within its balls fails here.
TEST(AutoPlayTest, EveryLevelOfEveryFunnelIsWonWithinItsBalls) {
  const auto funnels = ShippedFunnels();
  ASSERT_GE(funnels.size(), 3u);
  for (const FunnelCase& funnel : funnels) {
    SCOPED_TRACE(funnel.Name);
    testsupport::TempDir data;
    app::CommandLine cl;
    cl.Headless = true;
    cl.Autoplay = true;
    cl.Seed = 1;
    cl.DataDir = data.Path().string();
    cl.Funnel = funnel.Id;
    cl.TestLevels = !funnel.Id;
    cl.Online = true;
    app::GameHost host(cl);
    testing::internal::CaptureStdout();
    for (int frame = 0; frame < 40000 && !host.Runtime().QuitRequested(); ++frame) host.Frame();
    testing::internal::GetCapturedStdout();
    const app::AutoPlayer* bot = host.Bot();
    ASSERT_NE(bot, nullptr);
    EXPECT_TRUE(bot->PlayedFunnel());
    std::set<std::string> played;
    for (const auto& round : bot->Results()) {
      EXPECT_TRUE(round.Won) << "level " << round.Level << " " << round.Name << " lost";
      EXPECT_LE(round.Balls, 6) << round.Name;
      played.insert(round.Name);
    }
    EXPECT_EQ(played, funnel.Levels);
  }
}

// The designers' page charts every round and lists it in its table.
TEST(AutoPlayTest, LevelReportListsEveryRound) {
  testsupport::TempDir data;
  std::vector<app::AutoPlayer::RoundResult> rounds = {
      {1, "[levels/level_01.json]", true, 1, 145, 2.4f, 100, 0, {}},
      {2, "[levels/level_02.json]", false, 6, 1400, 23.5f, 0, 1, {"FireBall"}},
  };
  ASSERT_TRUE(app::WriteLevelReport(rounds, (data.Path() / "report.html").string()));
  std::stringstream page;
  page << std::ifstream(data.Path() / "report.html").rdbuf();
  for (const auto& round : rounds)
    EXPECT_NE(page.str().find("<td>" + round.Name + "</td>"), std::string::npos) << round.Name;
  EXPECT_NE(page.str().find("<svg"), std::string::npos);
  EXPECT_NE(page.str().find("<td>FireBall</td>"), std::string::npos) << "what a round brought in";
}

}  // namespace
