/*
 * Checks which funnel and level a request picks, and how the provider sets up the level systems. A
 * table of cases covers the remote id, the debug override, ids out of range and the wrap of the
 * level counter. Each case builds the world, requests a level, runs one frame and reads the choice
 * from the progression and the log. The remaining tests cover an override that is switched off,
 * the order of the systems and a provider without levels.
 */
#include <gtest/gtest.h>

#include "LevelsFixture.h"
#include "core/container/SceneContainer.h"

namespace levelstest {
namespace {

struct FunnelCase {
  const char* Name;
  const char* Config;
  int RemoteId;
  // Empty means no override is bound at all, unlike an override that is bound but returns no id.
  std::optional<int> DebugId;
  int CurrentLevel;
  // A debug override does not change this count, even when it picks a funnel of another length.
  int NumOfLevels;  // Fixed at start from the remote id.
  const char* Source;
  const char* Error;  // Null: none.
  int ResultingId;
  const char* Level;
};

class FunnelChoice : public LevelsWorld, public ::testing::WithParamInterface<FunnelCase> {};

TEST_P(FunnelChoice, PicksTheFunnelAndTheLevelModuloItsLength) {
  const FunnelCase& c = GetParam();
  FixedFunnel debug;
  if (c.DebugId) {
    debug.Id = c.DebugId;
    // The override is bound before Build so that it is in place when the level systems are set up.
    auto& container = engine::Object::Create("Scene")->AddComponent<core::SceneContainer>();
    container.Bind<game::IFunnelOverride>(&debug);
  }
  Build(c.Config, {.FunnelId = c.RemoteId});
  EXPECT_EQ(provider->CurrentNumOfLevels, c.NumOfLevels);
  progression->CurrentLevel = c.CurrentLevel;
  Request();
  // One frame is enough, since the level name is recorded when its load starts and not when it
  // spawns.
  Frame();

  EXPECT_EQ(progression->LastSpawnedLevel, std::string("[") + c.Level + "]");
  EXPECT_EQ(log.Count(c.Source), 1);
  const char* errors[] = {"Level funnel ID is higher than funnels amount. Changing ID 0.",
                          "Level funnel ID is negative. Changing ID 0."};
  // Both messages are counted in every case, so the wrong one appearing fails as well as the right
  // one missing.
  for (const char* error : errors)
    EXPECT_EQ(log.Count(error), c.Error && std::string(c.Error) == error ? 1 : 0) << error;
  EXPECT_EQ(log.Count("Resulting funnel ID is " + std::to_string(c.ResultingId)), 1);
  EXPECT_EQ(assets.Count(), 1);
}

constexpr const char* kRemote = "Using funnel ID from Remote Config";
constexpr const char* kDebug = "Using funnel ID from DebugManager";
constexpr const char* kHigher = "Level funnel ID is higher than funnels amount. Changing ID 0.";
constexpr const char* kNegative = "Level funnel ID is negative. Changing ID 0.";

// The level is the counter modulo the length of the resulting funnel: 12 mod 10 is 2, giving
// ten/2.json, and 3 mod 2 is 1, giving level_b.json. An id out of range, remote or debug, falls
// back to funnel 0. In DebugOverrideWinsButNotTheCount the count stays 2 from remote funnel 0,
// while the level comes from funnel 1 with its ten levels.
INSTANTIATE_TEST_SUITE_P(
    Cases, FunnelChoice,
    ::testing::Values(
        FunnelCase{
            "TwelveInTenLoadsTwo", "config.json", 1, {}, 12, 10, kRemote, nullptr, 1, "ten/2.json"},
        FunnelCase{"RemoteBeyondFunnelsUsesZero",
                   "config.json",
                   5,
                   {},
                   3,
                   2,
                   kRemote,
                   kHigher,
                   0,
                   "level_b.json"},
        FunnelCase{"NegativeRemoteUsesZero",
                   "config.json",
                   -1,
                   {},
                   0,
                   2,
                   kRemote,
                   kNegative,
                   0,
                   "level_a.json"},
        FunnelCase{"TestLevelsHaveOneFunnel",
                   "config_test.json",
                   2,
                   {},
                   4,
                   1,
                   kRemote,
                   kHigher,
                   0,
                   "bonus.json"},
        FunnelCase{"TestLevelsWithRemoteZero",
                   "config_test.json",
                   0,
                   {},
                   0,
                   1,
                   kRemote,
                   nullptr,
                   0,
                   "bonus.json"},
        FunnelCase{"DebugOverrideWinsButNotTheCount", "config.json", 0, 1, 12, 2, kDebug, nullptr,
                   1, "ten/2.json"},
        FunnelCase{"DebugOverrideIsRangeChecked", "config.json", 0, 9, 1, 2, kDebug, kHigher, 0,
                   "level_b.json"}),
    [](const auto& param) { return std::string(param.param.Name); });

// A bound override without an id must act as if there were none: remote id 1 is used and its first
// level is loaded.
TEST_F(LevelsWorld, DebugOverrideSwitchedOffLeavesTheRemoteId) {
  FixedFunnel debug;  // Toggle off: no id.
  engine::Object::Create("Scene")->AddComponent<core::SceneContainer>().Bind<game::IFunnelOverride>(
      &debug);
  Build("config.json", {.FunnelId = 1});
  Request();
  Frame();
  EXPECT_EQ(log.Count("Using funnel ID from Remote Config"), 1);
  EXPECT_EQ(progression->LastSpawnedLevel, "[ten/0.json]");
}

TEST_F(LevelsWorld, ProviderBuildsTheGroupInOrderAndInjectsTheStoredProgression) {
  // Stored before Build, because the provider loads the progression while it is being set up.
  engine::Prefs::SetInt("ls_current_level", 7);
  engine::Prefs::SetInt("ls_bonus_level", 2);
  Build("config.json");
  EXPECT_EQ(progression->CurrentLevel, 7);
  EXPECT_EQ(progression->PassedBonusLevels, 2);

  // The members are the time system, the level group and the end-of-frame group, in the order
  // Build adds them, so the level group is at index 1.
  ASSERT_EQ(systems.Members().size(), 3u);
  auto* group = dynamic_cast<ecs::Systems*>(systems.Members()[1]);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Name(), "LevelSpawner");
  std::vector<std::string> names;
  for (ecs::ISystem* s : group->Members()) names.push_back(s->Name());
  // The order gives the signals their lifetime. The spawned signal is cleared just before the
  // spawner runs, so it lasts until the next pass, while the request is cleared right after the
  // spawner has read it.
  EXPECT_EQ(names,
            (std::vector<std::string>{"DelHere<LevelSpawnedSignal>", "AsyncLevelSpawner",
                                      "DelHere<SpawnLevelSignal>", "SpawnedLevelCleanupSystem"}));

  // The request is gone after the spawner has seen it, in the same frame.
  Request();
  Frame();
  ecs::Filter<ecs::Inc<game::SpawnLevelSignal>> requests{world};
  EXPECT_TRUE(requests.IsEmpty());
  EXPECT_EQ(progression->LastSpawnedLevel, "[level_b.json]");  // 7 mod 2.
}

// The missing config is reported once when the provider is built. A request then logs that the
// funnel is empty and starts no load.
TEST_F(LevelsWorld, AProviderWithoutLevelsLogsAndLoadsNothing) {
  Build("no_such_config.json");
  EXPECT_EQ(log.Count("LevelSpawnerProvider on 'Levels': no _configLevels; no level will load"), 1);
  EXPECT_EQ(provider->CurrentNumOfLevels, 0);
  Request();
  Frame();
  EXPECT_EQ(log.Count("AsyncLevelSpawner: level funnel 0 has no levels; the current level stays"),
            1);
  EXPECT_TRUE(assets.IsEmpty());
}

}  // namespace
}  // namespace levelstest
