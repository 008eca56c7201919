#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/BridgeTypes.h"
#include "bridge/time/DestroyTag.h"
#include "bridge/time/TimeService.h"
#include "bridge/time/UTimeSystem.h"
#include "bridge/viewhub/UView.h"
#include "bridge/viewhub/ViewElement.h"
#include "economy/wallets/WalletsFacade.h"
#include "ecs/Ecs.h"
#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "game/RoundTypes.h"
#include "game/interactions/HitTypes.h"
#include "game/round/RoundAssembly.h"
#include "support/GameRuntime.h"
#include "support/TestSupport.h"
#include "ui/settings/PlayerSettings.h"

namespace hitstest {

// Runs the world's group in Update, as the world host does, then the test's look at the frame,
// then the end-of-frame removals.
class SystemsHost final : public engine::Behaviour {
 public:
  void Update() override {
    Group->Run();
    if (*Look) (*Look)();
    End->Run();
  }
  ecs::Systems* Group = nullptr;
  ecs::Systems* End = nullptr;
  std::function<void()>* Look = nullptr;
};

// A tiny world over the shipped assets: the time system first, then the round's systems a test
// keeps, from the game's assembly and in its order, run once per frame and followed by the
// round's end-of-frame removals; `look` sees each frame's one-frame components before they go.
// Real physics is stepped after each frame when asked; a preference store in a temporary
// directory sits behind the player's settings and the wallets; sounds and haptics go to
// recording devices. Frames are 1/16 s, exact in binary.
class HitWorld : public ::testing::Test {
 protected:
  static constexpr float kDelta = 1.0f / 16.0f;

  HitWorld() {
    gametest::RegisterRoundTypes();
    engine::Physics::SetAutoSimulation(false);
    systems.Add<bridge::UTimeSystem>();
  }
  ~HitWorld() override { systems.Destroy(); }

  // Adds `round`, built from `parts`, and the round's removals; initialises the group with the
  // services round systems receive, and hosts it.
  void Begin(game::RoundAssembly round = game::RoundAssembly::Only<>()) {
    settings = std::make_shared<gameui::PlayerSettings>(nullptr);
    wallets = std::make_shared<economy::WalletsFacade>(3, world);
    round.AddTo(systems, parts);
    game::RoundAssembly::AddRemovals(endFrame);
    systems.Inject(time).Inject(settings).Inject(wallets);
    systems.Init();
    endFrame.Init();
    auto& host = engine::Object::Create("Host")->AddComponent<SystemsHost>();
    host.Group = &systems;
    host.End = &endFrame;
    host.Look = &look;
  }

  // The kept system of type T, null when it was not kept.
  template <class T>
  T* Member() {
    for (ecs::ISystem* s : systems.Members())
      if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  }

  void Frame(int n = 1, float dt = kDelta) {
    for (int i = 0; i < n; ++i) {
      runtime.Frame(dt);
      if (stepPhysics) engine::Physics::Simulate(dt);
    }
  }

  template <class T>
  std::shared_ptr<T> Load(const std::string& key) {
    auto asset = engine::AssetDatabase::Load<T>(key);
    EXPECT_NE(asset, nullptr) << key;
    return asset;
  }

  engine::Object* Place(const std::string& prefabKey, engine::Vec3 position) {
    auto prefab = Load<engine::Prefab>(prefabKey);
    if (!prefab) return nullptr;
    engine::Object* object = engine::Instantiate(*prefab);
    object->GetTransform().SetPosition(position);
    return object;
  }

  // Spawns the object's level element as the level spawner does: a new entity, hidden rather
  // than destroyed when the entity dies.
  ecs::Entity Spawn(engine::Object& object) {
    auto* element = object.GetComponent<bridge::ViewElement>();
    EXPECT_NE(element, nullptr) << object.Name();
    ecs::Entity e = world.NewEntity();
    if (!element) return e;
    element->Spawn(e, world);
    world.Add<bridge::UView>(e).Deactivate = true;
    return e;
  }
  ecs::Entity SpawnAt(const std::string& prefabKey, engine::Vec3 position) {
    engine::Object* object = Place(prefabKey, position);
    return object ? Spawn(*object) : world.NewEntity();
  }

  engine::Transform& TransformOf(ecs::Entity e) {
    return *world.Get<bridge::UView>(e).SceneTransform;
  }
  bool Dying(ecs::Entity e) { return world.Has<bridge::DestroyTag>(e); }
  float Countdown(ecs::Entity e) { return world.Get<bridge::DestroyTag>(e).DestroyTime; }

  testsupport::GameRuntime runtime;
  engine::LogCapture log;
  engine::NullAudioDevice& audio = runtime.Audio();
  engine::RecordingHaptics& haptics = runtime.Haptics();
  ecs::World world;
  ecs::Systems systems{world};
  ecs::Systems endFrame{world, "EndFrame"};
  game::RoundParts parts;
  bridge::TimeService time;
  std::shared_ptr<gameui::PlayerSettings> settings;
  std::shared_ptr<economy::WalletsFacade> wallets;
  bool stepPhysics = false;
  std::function<void()> look;
};

}  // namespace hitstest
