#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/LevelReport.h"

#include <fstream>
#include <sstream>
#include "engine/core/Runtime.h"
#include "support/TestSupport.h"

namespace {

// The bot plays every level of the shipped funnel with a fixed seed, using only pointer
// input; a physics or content change that makes a level unwinnable within its balls fails here.
TEST(AutoPlayTest, EveryLevelOfTheFunnelIsWonWithinItsBalls) {
  testsupport::TempDir data;
  app::CommandLine cl;
  cl.Headless = true;
  cl.Autoplay = true;
  cl.Seed = 1;
  cl.DataDir = data.Path().string();
  app::GameHost host(cl);
  testing::internal::CaptureStdout();
  for (int frame = 0; frame < 20000 && !host.Runtime().QuitRequested(); ++frame) host.Frame();
  testing::internal::GetCapturedStdout();
  const app::AutoPlayer* bot = host.Bot();
  ASSERT_NE(bot, nullptr);
  ASSERT_TRUE(bot->PlayedFunnel());
  for (const auto& round : bot->Results()) {
    EXPECT_TRUE(round.Won) << "level " << round.Level << " " << round.Name << " lost";
    EXPECT_LE(round.Balls, 6) << round.Name;
  }
  // The designers' page charts every round and lists it in its table.
  ASSERT_TRUE(app::WriteLevelReport(bot->Results(), data / "report.html"));
  std::stringstream page;
  page << std::ifstream(data / "report.html").rdbuf();
  for (const auto& round : bot->Results())
    EXPECT_NE(page.str().find("<td>" + round.Name + "</td>"), std::string::npos) << round.Name;
  EXPECT_NE(page.str().find("<svg"), std::string::npos);
}

}  // namespace
