#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "PlayFixture.h"
#include "app/AppTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/interactions/SetPhysicsOnHit.h"
#include "game/levels/BonusLevelTemplate.h"
#include "game/levels/ConfigLevels.h"
#include "game/levels/LevelList.h"
#include "game/scenery/Location.h"
#include "props/DummyWalk.h"
#include "props/Mover.h"
#include "props/PathMover.h"
#include "props/PlayableDirectorController.h"
#include "props/Rotator.h"
#include "props/SinAnimation.h"
#include "services/remoteconfig/DummyBubbleTextFromRemoteConfig.h"
#include "services/remoteconfig/DummySignTextFromRemoteConfig.h"
#include "support/GameRuntime.h"

namespace {

// Every level of every shipped funnel loads and instantiates without a single error line.
TEST(ShippedLevelsTest, EveryFunnelLevelLoadsAndInstantiatesCleanly) {
  testsupport::GameRuntime runtime;
  app::RegisterAllTypes(engine::TypeRegistry::Instance());
  engine::LogCapture log;
  auto config = engine::AssetDatabase::Load<game::ConfigLevels>("levels/config.json");
  ASSERT_TRUE(config);
  int levels = 0;
  for (const auto& funnel : config->LevelFunnels()) {
    ASSERT_TRUE(funnel);
    for (int i = 0; i < funnel->Length(); ++i) {
      auto prefab = engine::AssetDatabase::Load<engine::Prefab>(funnel->Get(i));
      ASSERT_TRUE(prefab) << funnel->Get(i);
      ASSERT_NE(engine::Instantiate(*prefab), nullptr);
      ++levels;
    }
  }
  runtime.Frame();
  EXPECT_GE(levels, 6);
  for (const auto& line : log.Lines()) EXPECT_NE(line.Level, engine::LogLevel::Error) << line.Text;
}

template <class T>
int CountIn(engine::Object& level) {
  return static_cast<int>(level.GetComponentsInChildren<T>(true).size());
}

// The main funnel is a whole game: enough levels, bonus rounds, and every kind of element.
TEST(ShippedLevelsTest, MainFunnelUsesEveryKindOfElement) {
  testsupport::GameRuntime runtime;
  app::RegisterAllTypes(engine::TypeRegistry::Instance());
  auto config = engine::AssetDatabase::Load<game::ConfigLevels>("levels/config.json");
  ASSERT_TRUE(config && !config->LevelFunnels().empty());
  const auto& funnel = config->LevelFunnels().front();
  ASSERT_GE(funnel->Length(), 24);
  std::map<std::string, int> levelsWith;
  for (int i = 0; i < funnel->Length(); ++i) {
    auto prefab = engine::AssetDatabase::Load<engine::Prefab>(funnel->Get(i));
    ASSERT_TRUE(prefab);
    engine::Object& level = *engine::Instantiate(*prefab);
    const std::pair<const char*, int> kinds[] = {
        {"bonus", CountIn<game::BonusLevelTemplate>(level)},
        {"walking dummy", CountIn<props::DummyWalk>(level)},
        {"path mover", CountIn<props::PathMover>(level)},
        {"mover", CountIn<props::Mover>(level)},
        {"rotator", CountIn<props::Rotator>(level)},
        {"bobbing", CountIn<props::SinAnimation>(level)},
        {"timeline", CountIn<props::PlayableDirectorController>(level)},
        {"speech bubble", CountIn<services::DummyBubbleTextFromRemoteConfig>(level)},
        {"sign", CountIn<services::DummySignTextFromRemoteConfig>(level)},
        {"preset", CountIn<game::Location>(level)},
        {"hit zone", CountIn<game::SetPhysicsOnHit>(level)},
    };
    for (const auto& [kind, count] : kinds) levelsWith[kind] += count > 0 ? 1 : 0;
    for (auto* zone : level.GetComponentsInChildren<game::SetPhysicsOnHit>(true))
      levelsWith["dependent hit zone"] += zone->_dependentSetPhysicsOnHit.Get() ? 1 : 0;
    engine::Destroy(&level);
  }
  for (const auto& [kind, levels] : levelsWith) EXPECT_GE(levels, 1) << kind;
  EXPECT_EQ(levelsWith.size(), 12u);
  EXPECT_GE(levelsWith["bonus"], 3);
}

// A level played without a shot: its start must not hand the player a kill, a fired hit zone
// or a toppled tower (a block standing half off its platform did all three).
class ShippedLevelAtRest : public playtest::PlayRound {
 protected:
  struct Level {
    std::string Key;
    std::optional<int> Funnel;  // Empty: the development funnel.
    int Index = 0;
  };

  // Each level of every shipped funnel once, with a funnel and position that plays it.
  static std::vector<Level> ShippedLevels() {
    std::ifstream in(testsupport::SourceDir() / "assets/levels/config.json");
    const auto config = nlohmann::json::parse(in);
    std::vector<std::pair<std::string, std::optional<int>>> funnels;
    int id = 0;
    for (const auto& key : config.at("_levelFunnels")) funnels.emplace_back(key, id++);
    funnels.emplace_back(config.at("_testFunnel"), std::nullopt);
    std::vector<Level> levels;
    std::set<std::string> seen;
    for (const auto& [key, funnel] : funnels) {
      std::ifstream file(testsupport::SourceDir() / "assets" / key);
      const auto list = nlohmann::json::parse(file).at("_levels");
      for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (seen.insert(list[i].get<std::string>()).second) levels.push_back({list[i], funnel, i});
    }
    return levels;
  }

  std::map<engine::Rigidbody*, engine::Vec3> BlockPositions() {
    std::map<engine::Rigidbody*, engine::Vec3> at;
    ecs::World& w = *host->World();
    for (ecs::Entity e : w.Filter<ecs::Inc<game::Block>>())
      if (auto* renderer = w.Get<game::Block>(e).MeshRenderer.Get())
        if (auto* body = renderer->GetComponent<engine::Rigidbody>())
          at[body] = body->GetTransform().Position();
    return at;
  }
};

TEST_F(ShippedLevelAtRest, FiveSecondsWithoutAShotChangeNothing) {
  // Metres: what settling on contact may move a block, with the centimetre a stack keeps
  // trembling by under a dummy's idle limbs; a block that falls or slides moves much more.
  constexpr float kMostDrift = 0.05f;
  const auto levels = ShippedLevels();
  ASSERT_GE(levels.size(), 26u);
  for (const Level& level : levels) {
    SCOPED_TRACE(level.Key);
    // A first launch each: a later one would open the daily calendar over the level.
    host.reset();
    auto launch = std::make_unique<testsupport::TempDir>();
    Boot([&](app::CommandLine& cl) {
      cl.DataDir = launch->Path().string();
      cl.Level = level.Index;
      cl.Funnel = level.Funnel;
      cl.TestLevels = !level.Funnel;
    });
    ASSERT_TRUE(Until([&] { return ScreenActive(UICoreECS::MainScreens::TTS); }))
        << "no tap-to-start";
    ASSERT_EQ(Progression().LastSpawnedLevel, "[" + level.Key + "]");
    Frames(2 * 60);  // A player looks before tapping; the level's props play meanwhile.
    Tap(270, 480);
    ASSERT_TRUE(Until([&] { return Count<game::GamePlayState>() == 1; }, 30));
    const int dummies = Count<game::TargetDummy>();
    const int zones = Count<game::HitZone>();
    const auto before = BlockPositions();
    Frames(5 * 60);
    EXPECT_EQ(Count<game::TargetDummy>(), dummies) << "a dummy died untouched";
    EXPECT_EQ(Count<game::DummyKilled>(), 0) << "a dummy went limp untouched";
    EXPECT_EQ(Count<game::HitZone>(), zones) << "a hit zone fired untouched";
    const auto after = BlockPositions();
    EXPECT_EQ(after.size(), before.size()) << "a block was destroyed untouched";
    for (const auto& [body, start] : before) {
      auto it = after.find(body);
      if (it == after.end()) continue;
      const engine::Vec3 by = it->second - start;
      EXPECT_LT(glm::length(by), kMostDrift)
          << body->GetObject().Name() << " at " << start.x << ", " << start.y << ", " << start.z
          << " moved by " << by.x << ", " << by.y << ", " << by.z;
    }
  }
}

}  // namespace
