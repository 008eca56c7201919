#include <gtest/gtest.h>

#include <map>

#include "app/AppTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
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

}  // namespace
