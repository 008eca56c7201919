#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "app/AppTypes.h"
#include "game/levels/ConfigLevels.h"
#include "game/levels/LevelList.h"

namespace {

// Every level of every shipped funnel loads and instantiates without a single error line.
TEST(ShippedLevelsTest, EveryFunnelLevelLoadsAndInstantiatesCleanly) {
  engine::Runtime runtime;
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

}  // namespace
