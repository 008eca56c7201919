#include "app/GameHost.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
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

}  // namespace
