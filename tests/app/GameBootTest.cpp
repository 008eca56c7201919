#include <gtest/gtest.h>

#include <filesystem>

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "core/container/ProjectContainer.h"
#include "engine/core/Log.h"
#include "support/TestSupport.h"

namespace {

// Boots the real game headless in this process: both scenes from their JSON assets, the
// containers, the world host and the save service.
struct BootCase {
  std::string scene;
  std::string expectScene;
};

class GameBootTest : public ::testing::TestWithParam<BootCase> {};

TEST_P(GameBootTest, BootsBothScenesRunsTheWorldAndSavesOnQuit) {
  testsupport::TempDir data;
  app::CommandLine cl;
  cl.Headless = true;
  cl.Frames = 300;
  cl.DataDir = data.Path().string();
  cl.Scene = GetParam().scene;
  engine::LogCapture log;
  testing::internal::CaptureStdout();
  int code = app::RunGame(cl);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find("ran 300 frames headless; active scene '" + GetParam().expectScene + "'"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("world entities: "), std::string::npos) << out;
  for (const auto& line : log.Lines()) EXPECT_NE(line.Level, engine::LogLevel::Error) << line.Text;
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "prefs.sqlite"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, GameBootTest,
                         ::testing::Values(BootCase{"", "game"},
                                           // Opened directly, the game scene sends the player
                                           // through the start-up scene first.
                                           BootCase{"game", "game"}),
                         [](const auto& test) {
                           return test.param.scene.empty() ? std::string("StartupScene")
                                                           : std::string("GameSceneDirectly");
                         });

}  // namespace
