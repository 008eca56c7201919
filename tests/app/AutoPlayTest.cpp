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

// The bot's rounds over a whole funnel, headless with a fixed seed.
std::vector<app::AutoPlayer::RoundResult> PlayFunnel(const FunnelCase& funnel, float aimError,
                                                     std::uint32_t seed) {
  testsupport::TempDir data;
  app::CommandLine cl;
  cl.Headless = true;
  cl.Autoplay = true;
  cl.AimError = aimError;
  cl.Seed = seed;
  cl.DataDir = data.Path().string();
  cl.Funnel = funnel.Id;
  cl.TestLevels = !funnel.Id;
  cl.Online = true;
  app::GameHost host(cl);
  testing::internal::CaptureStdout();
  for (int frame = 0; frame < 40000 && !host.Runtime().QuitRequested(); ++frame) host.Frame();
  testing::internal::GetCapturedStdout();
  const app::AutoPlayer* bot = host.Bot();
  if (!bot) return {};
  EXPECT_TRUE(bot->PlayedFunnel());
  return bot->Results();
}

bool IsBonusLevel(const std::string& roundName) {
  // Round names are the asset key in brackets.
  std::ifstream in(testsupport::SourceDir() / "assets" / roundName.substr(1, roundName.size() - 2));
  std::stringstream text;
  text << in.rdbuf();
  return text.str().find("\"BonusLevelTemplate\"") != std::string::npos;
}

// The bot aiming exactly plays every level of every shipped funnel, using only pointer input;
// a physics or content change that makes a level unwinnable within its balls fails here.
TEST(AutoPlayTest, EveryLevelOfEveryFunnelIsWonWithinItsBalls) {
  const auto funnels = ShippedFunnels();
  ASSERT_GE(funnels.size(), 3u);
  for (const FunnelCase& funnel : funnels) {
    SCOPED_TRACE(funnel.Name);
    std::set<std::string> played;
    for (const auto& round : PlayFunnel(funnel, 0, 1)) {
      EXPECT_TRUE(round.Won) << "level " << round.Level << " " << round.Name << " lost";
      EXPECT_LE(round.Balls, 6) << round.Name;
      played.insert(round.Name);
    }
    EXPECT_EQ(played, funnel.Levels);
  }
}

// At a player's aim error, over a few players (seeds), the funnels rise: the first three levels
// fall to one or two balls, later levels take more on average, bonus levels fewer than those,
// and none needs more than its balls.
TEST(AutoPlayTest, TheDifficultyRisesAtAPlayersAimError) {
  for (const FunnelCase& funnel : ShippedFunnels()) {
    if (!funnel.Id) continue;  // The development funnel is no curve.
    double early = 0, bonus = 0, late = 0;
    int earlyLevels = 0, bonusLevels = 0, lateLevels = 0;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << funnel.Name << " seed " << seed);
      const auto curve =
          app::DifficultyCurve(PlayFunnel(funnel, app::CommandLine::kHumanAimError, seed));
      ASSERT_EQ(curve.size(), funnel.Levels.size());
      for (const app::LevelCurvePoint& p : curve) {
        SCOPED_TRACE(p.Name);
        EXPECT_TRUE(p.Won);
        EXPECT_EQ(p.Retries, 0);
        EXPECT_LE(p.Balls, 6);
        if (p.Level <= 3) {
          EXPECT_LE(p.Balls, 2);
          early += p.Balls;
          ++earlyLevels;
        } else if (IsBonusLevel(p.Name)) {
          bonus += p.Balls;
          ++bonusLevels;
        } else {
          late += p.Balls;
          ++lateLevels;
        }
      }
    }
    EXPECT_GT(late / lateLevels, early / earlyLevels + 1) << funnel.Name;
    EXPECT_LE(bonus / bonusLevels, 3) << funnel.Name;
    EXPECT_LT(bonus / bonusLevels, late / lateLevels) << funnel.Name;
  }
}

// The designers' page charts the curve and every round and lists each round in its table.
TEST(AutoPlayTest, LevelReportShowsTheCurveAndListsEveryRound) {
  testsupport::TempDir data;
  std::vector<app::AutoPlayer::RoundResult> rounds = {
      {1, "[levels/level_01.json]", true, 1, 145, 2.4f, 100, 0, {}},
      {2, "[levels/level_02.json]", false, 6, 1400, 23.5f, 0, 1, {"FireBall"}},
      {2, "[levels/level_02.json]", false, 6, 1400, 23.5f, 0, 0, {}},
      {2, "[levels/level_02.json]", true, 3, 700, 11.0f, 100, 0, {}},
      {3, "[levels/level_03.json]", false, 6, 1400, 23.5f, 0, 0, {}},
  };
  const auto curve = app::DifficultyCurve(rounds);
  ASSERT_EQ(curve.size(), 3u);
  EXPECT_TRUE(curve[0].Won && curve[0].Balls == 1 && curve[0].Retries == 0);
  EXPECT_TRUE(curve[1].Won && curve[1].Balls == 3 && curve[1].Retries == 2);
  EXPECT_TRUE(!curve[2].Won && curve[2].Balls == 0 && curve[2].Retries == 1);

  ASSERT_TRUE(app::WriteLevelReport(rounds, (data.Path() / "report.html").string(), 8));
  std::stringstream page;
  page << std::ifstream(data.Path() / "report.html").rdbuf();
  for (const auto& round : rounds)
    EXPECT_NE(page.str().find("<td>" + round.Name + "</td>"), std::string::npos) << round.Name;
  EXPECT_NE(page.str().find("aim error of 8 px"), std::string::npos);
  EXPECT_NE(page.str().find("3 balls, 2 retries"), std::string::npos);
  EXPECT_NE(page.str().find("not won, 1 retries"), std::string::npos);
  EXPECT_NE(page.str().find("<td>FireBall</td>"), std::string::npos) << "what a round brought in";
}

}  // namespace
