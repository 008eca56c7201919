#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "bridge/BridgeTypes.h"
#include "bridge/time/TimeService.h"
#include "bridge/time/UTimeSystem.h"
#include "ecs/Ecs.h"
#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "game/levels/ConfigLevels.h"
#include "game/levels/IFunnelOverride.h"
#include "game/levels/LevelComponents.h"
#include "game/levels/LevelSpawnerProvider.h"
#include "game/levels/LevelsTypes.h"
#include "game/world/SessionData.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "support/GameRuntime.h"
#include "support/TestSupport.h"

namespace levelstest {

// Runs the world's main group in Update, as the world host does.
class SystemsHost final : public engine::Behaviour {
 public:
  void Update() override { Group->Run(); }
  ecs::Systems* Group = nullptr;
};

// The debug menu's override as the spawner sees it.
struct FixedFunnel final : game::IFunnelOverride {
  std::optional<int> Id;
  std::optional<int> FunnelId() const override { return Id; }
};

struct Remote {
  int FunnelId = 0;
  int Balls = 6;
};

// A tiny world with the time system and the real level group built by its provider from a
// fixture ConfigLevels, the real remote-config manager holding the given defaults, the real
// async loader over tests/fixtures/levels and a preference store in a temporary directory.
// Frames are 1/16 s, exact in binary.
class LevelsWorld : public ::testing::Test {
 protected:
  LevelsWorld() {
    ::unsetenv("ZTR_REMOTE_CONFIG_URL");
    auto& r = engine::TypeRegistry::Instance();
    engine::RegisterUiTypes(r);
    engine::RegisterAnimTypes(r);
    bridge::RegisterBridgeTypes(r);
    game::RegisterLevelsTypes(r);
  }
  ~LevelsWorld() override { systems.Destroy(); }

  void Build(const std::string& configKey, Remote remote = {},
             game::LevelLoadingView* view = nullptr) {
    auto defaults = std::make_shared<services::RemoteConfigDefaults>();
    defaults->default_level_funnel_id = remote.FunnelId;
    defaults->default_level_balls = remote.Balls;
    engine::Object::Create("RemoteConfig")
        ->AddComponent<services::RemoteConfigManager>()
        .SetDefaultValues(defaults);

    provider = &engine::Object::Create("Levels")->AddComponent<game::LevelSpawnerProvider>();
    provider->SetConfigLevels(engine::AssetDatabase::Load<game::ConfigLevels>(configKey));
    provider->SetLevelLoadingView(view);
    auto endFrame = std::make_unique<ecs::Systems>(world, "EndFrame");
    systems.Add<bridge::UTimeSystem>();
    systems.Add(provider->GetSystems(world, *endFrame, systems));
    systems.Add(std::move(endFrame));
    systems.Inject(std::make_shared<bridge::TimeService>());
    systems.Inject(session);
    systems.Init();
    progression = provider->Progression().get();
    engine::Object::Create("Host")->AddComponent<SystemsHost>().Group = &systems;
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) runtime.Frame(kDelta);
  }
  void Request() { world.Add<game::SpawnLevelSignal>(world.NewEntity()); }
  // Requests the level and runs frames until it is spawned, the loader's parsing awaited.
  void SpawnNext() {
    Request();
    Frame();
    engine::AssetLoader::WaitForParsing();
    for (int i = 0; i < 20 && spawnedSignal.IsEmpty(); ++i) Frame();
    ASSERT_FALSE(spawnedSignal.IsEmpty()) << "the level never spawned";
  }

  static constexpr float kDelta = 1.0f / 16.0f;

  testsupport::GameRuntime runtime{{.Assets = testsupport::SourceDir() / "tests/fixtures/levels"}};
  engine::LogCapture log;
  ecs::World world;
  ecs::Systems systems{world};
  std::shared_ptr<game::SessionData> session = std::make_shared<game::SessionData>();
  game::LevelSpawnerProvider* provider = nullptr;
  game::LevelProgressionInfo* progression = nullptr;
  ecs::Filter<ecs::Inc<game::LevelSpawnedSignal>> spawnedSignal{world};
  ecs::Filter<ecs::Inc<game::LevelEntityTag>> levelEntities{world};
  ecs::Filter<ecs::Inc<game::AsyncLevelAsset>> assets{world};
};

}  // namespace levelstest
