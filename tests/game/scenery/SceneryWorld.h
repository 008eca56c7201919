#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/time/TimeService.h"
#include "bridge/time/TimedDestructorSystem.h"
#include "bridge/time/UTimeSystem.h"
#include "ecs/Ecs.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "game/scenery/SceneryTypes.h"
#include "game/world/SessionData.h"
#include "support/GameRuntime.h"
#include "support/TestSupport.h"

namespace scenerytest {

// Runs the world's group in Update, as the world host does.
class SystemsHost final : public engine::Behaviour {
 public:
  void Update() override { Group->Run(); }
  ecs::Systems* Group = nullptr;
};

// A tiny world over the shipped assets: the time system, the systems a test adds, then the
// timed destructor, run once per frame. Frames are 1/16 s, exact in binary; the random source
// is seeded so every run draws the same.
class SceneryWorld : public ::testing::Test {
 protected:
  static constexpr float kDelta = 1.0f / 16.0f;

  SceneryWorld() {
    auto& r = engine::TypeRegistry::Instance();
    engine::RegisterAssetTypes(r);
    engine::RegisterRenderTypes(r);
    game::RegisterSceneryTypes(r);
    engine::Random::InitState(20240611u);
    systems.Add<bridge::UTimeSystem>();
  }
  ~SceneryWorld() override { systems.Destroy(); }

  void Begin() {
    systems.Add<bridge::TimedDestructorSystem>();
    systems.Inject(time).Inject(session);
    systems.Init();
    engine::Object::Create("Host")->AddComponent<SystemsHost>().Group = &systems;
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) runtime.Frame(kDelta);
  }

  template <class T>
  std::shared_ptr<T> Load(const std::string& key) {
    auto asset = engine::AssetDatabase::Load<T>(key);
    EXPECT_NE(asset, nullptr) << key;
    return asset;
  }

  testsupport::GameRuntime runtime;
  engine::LogCapture log;
  ecs::World world;
  ecs::Systems systems{world};
  bridge::TimeService time;
  game::SessionData session;
};

}  // namespace scenerytest
