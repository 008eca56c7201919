#include "app/GameHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/PrefsStore.h"
#include "support/TestSupport.h"

namespace {

using engine::HookOrder;
using Phase = engine::Runtime::Phase;
using Hook = engine::Runtime::HookInfo;

// The engine's part of the frame as the game runs it: every device and service has its place,
// whatever order the host added them in; the game's own hooks come after the engine's.
TEST(GameHostTest, TheFrameRunsTheEnginesHooksInTheDeclaredOrder) {
  testsupport::TempDir data;
  app::CommandLine cl;
  cl.Headless = true;
  cl.DataDir = data.Path().string();
  app::GameHost host(cl);
  host.Frame();
  std::vector<Hook> engineHooks;
  for (const Hook& hook : host.Runtime().Hooks())
    if (hook.Order != HookOrder::Host) engineHooks.push_back(hook);
  EXPECT_EQ(engineHooks, (std::vector<Hook>{{Phase::PollInput, HookOrder::InputDevices},
                                            {Phase::PollInput, HookOrder::AssetCompletion},
                                            {Phase::PollInput, HookOrder::PhysicsStep},
                                            {Phase::AfterUpdate, HookOrder::UiRouting},
                                            {Phase::AfterUpdate, HookOrder::Tweens},
                                            {Phase::AfterUpdate, HookOrder::Animation},
                                            {Phase::EndOfFrame, HookOrder::UiDrawing},
                                            {Phase::Render, HookOrder::Drawing}}));
}

// The window's frame loop waits for this rate; headless runs like this one never wait.
TEST(GameHostTest, TheStartUpSceneAsksForSixtyFramesASecond) {
  testsupport::TempDir data;
  app::CommandLine cl;
  cl.Headless = true;
  cl.DataDir = data.Path().string();
  app::GameHost host(cl);
  host.Frame();
  EXPECT_EQ(host.Runtime().Module<engine::TimeState>().TargetFrameRate, 60);
}

// The data directory's files, each with its size and last write, to see that none changed.
std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> Files(
    const std::filesystem::path& dir) {
  std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.is_regular_file())
      files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
  return files;
}

TEST(GameHostTest, ASecondGameOnOneDataDirectoryExitsWithoutTouchingIt) {
  testsupport::TempDir data;
  app::CommandLine cl;
  cl.Headless = true;
  cl.DataDir = data.Path().string();
  cl.Frames = 5;
  app::GameHost first(cl);
  ASSERT_TRUE(first.Ok());
  first.Run();
  engine::Prefs::SetInt("c_wallet_0", 2342);
  ASSERT_TRUE(engine::Prefs::Save());
  const auto before = Files(data.Path());

  engine::LogCapture log;
  {
    cl.Level = 3;  // Would write the stored level at once if it got that far.
    app::GameHost second(cl);
    EXPECT_FALSE(second.Ok());
    EXPECT_EQ(second.Run(), 1);
  }
  EXPECT_EQ(log.Count("The game is already running on the data directory '" + data.Path().string() +
                      "'; this instance exits without touching it"),
            1);
  EXPECT_EQ(Files(data.Path()), before);
  EXPECT_EQ(engine::Runtime::Current(), &first.Runtime());
  EXPECT_EQ(engine::Prefs::GetInt("c_wallet_0"), 2342);
  EXPECT_EQ(engine::Prefs::GetInt("ls_current_level"), 0);
}

}  // namespace
