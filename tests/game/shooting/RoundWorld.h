#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/BridgeTypes.h"
#include "bridge/input/InputComponents.h"
#include "bridge/input/UserInputSystems.h"
#include "bridge/time/TimeService.h"
#include "bridge/time/TimedDestructorSystem.h"
#include "bridge/time/UTimeSystem.h"
#include "bridge/viewhub/EntityRef.h"
#include "bridge/viewhub/UView.h"
#include "economy/inventory/PlayerInventory.h"
#include "ecs/Ecs.h"
#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "game/RoundTypes.h"
#include "game/aiming/AimingConfig.h"
#include "game/aiming/AimingSystem.h"
#include "game/aiming/AimingTypes.h"
#include "game/aiming/TrajectoryLineSystem.h"
#include "game/collisions/BallCollisionTracker.h"
#include "game/collisions/CollisionsTypes.h"
#include "game/collisions/FixedTrackIssuer.h"
#include "game/collisions/PhysicsConfig.h"
#include "game/collisions/RoundCompletionTracker.h"
#include "game/collisions/RoundFailedTracker.h"
#include "game/interactions/HitTypes.h"
#include "game/round/RoundAssembly.h"
#include "game/shooting/BulletView.h"
#include "game/shooting/SessionBulletsSystem.h"
#include "game/shooting/ShootingConfig.h"
#include "game/shooting/ShootingSystem.h"
#include "game/shooting/ShootingTypes.h"
#include "game/shooting/SlinghShotViewSystem.h"
#include "game/shooting/SlinghshotView.h"
#include "game/world/BallComponents.h"
#include "game/world/HitComponents.h"
#include "game/world/LevelObjectComponents.h"
#include "game/world/PhysicsRunner.h"
#include "game/world/SessionData.h"
#include "game/world/StateCleanupSystem.h"
#include "game/world/StateFactory.h"
#include "support/GameRuntime.h"
#include "support/TestSupport.h"
#include "ui/core/ScreenComponents.h"
#include "ui/settings/PlayerSettings.h"

namespace roundtest {

using engine::Vec3;

// Runs the world's main group in Update, as the world host does, then the test's look at the
// frame, then the end-of-frame removals.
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

// A tiny round: the real input systems fed with pointer events, the slingshot, aiming,
// shooting, the trackers and the physics runner from the round's assembly, real physics, the
// shipped configurations, a preference store in a temporary directory, and ball and slingshot
// templates built here under an inactive holder. Each frame is one fixed step; `look` sees
// each frame's one-frame components before they go.
class RoundWorld : public ::testing::Test {
 protected:
  static constexpr float kDelta = 0.02f;
  static constexpr float kSpawnHeight = 1.6f;

  RoundWorld() {
    gametest::RegisterRoundTypes();
    engine::Time::SetFixedDelta(kDelta);
    aiming = Load<game::AimingConfig>("config/aiming.json");
    shooting = Load<game::ShootingConfig>("config/shooting.json");
    physics = Load<game::PhysicsConfig>("config/physics.json");
    BuildTemplates();
  }
  ~RoundWorld() override { systems.Destroy(); }

  template <class T>
  std::shared_ptr<T> Load(const std::string& key) {
    auto asset = engine::AssetDatabase::Load<T>(key);
    EXPECT_NE(asset, nullptr) << key;
    return asset;
  }

  // A ball on the balls' layer and two slingshots, the second with a higher spawn point.
  void BuildTemplates() {
    templates = engine::Object::Create("Templates");
    templates->SetActive(false);
    engine::Object* ball = Child(templates, "Ball", {0, 0, 0});
    ball->SetLayer(game::kBallsLayer);
    ball->GetTransform().SetLocalScale(Vec3(0.3f));
    auto& collider = ball->AddComponent<engine::SphereCollider>();
    auto& body = ball->AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    auto& mesh = ball->AddComponent<engine::MeshRenderer>();
    mesh.SetMesh("sphere");
    ballView = &ball->AddComponent<game::BulletView>();
    ballView->Rigidbody = &body;
    ballView->Collider = &collider;
    ballView->Renderers.push_back(&mesh);
    bullets->bullets.push_back({0, 0, false, ball, nullptr});
    for (float height : {kSpawnHeight, 2.5f}) {
      int id = static_cast<int>(slingshots->Slingshots.size());
      engine::Object* sling = Child(templates, "Slingshot" + std::to_string(id), {0, 0, 0});
      auto& view = sling->AddComponent<game::SlinghshotView>();
      view.BulletSpawnPoint = &Child(sling, "BulletSpawnPoint", {0, height, 0})->GetTransform();
      economy::SlinghshotData data;
      data.ID = id;
      data.View = sling;
      slingshots->Slingshots.push_back(data);
    }
  }
  static engine::Object* Child(engine::Object* parent, const std::string& name, Vec3 local) {
    engine::Object* o = engine::Object::Create(name);
    o->SetParent(parent, false);
    o->GetTransform().SetLocalPosition(local);
    return o;
  }

  // The round's systems a RoundWorld runs: the slingshot, the trackers, aiming, shooting, the
  // ball supply, the state cleanup and the countdowns.
  static game::RoundAssembly ShootingRound() {
    return game::RoundAssembly::Only<
        game::SlinghShotViewSystem, game::FixedTrackIssuer, game::BallCollisionTracker,
        game::RoundCompletionTracker, game::RoundFailedTracker, game::PhysicsRunner,
        game::AimingSystem, game::TrajectoryLineSystem, game::ShootingSystem,
        game::SessionBulletsSystem, game::StateCleanupSystem, bridge::TimedDestructorSystem>();
  }

  // Builds the main group as the world host does: the time system, the game's pointer input
  // group, then `round` from the game's assembly, built from `parts`; and the end-of-frame
  // removals.
  void Begin(game::RoundAssembly round = ShootingRound()) {
    inventory = std::make_shared<economy::PlayerInventory>(slingshots, bullets);
    settings = std::make_shared<gameui::PlayerSettings>(nullptr);
    parts.Physics = physics;
    parts.Shooting = shooting;
    parts.Aiming = aiming;
    parts.Inventory = inventory;
    systems.Add<bridge::UTimeSystem>().Add(input.GetSystems(world, endFrame, systems));
    round.AddTo(systems, parts);
    game::RoundAssembly::AddRemovals(endFrame);
    endFrame.DelHere<UICoreECS::UIUpdate>();  // In the game, the screens' group removes it.
    systems.Inject(time).Inject(session).Inject(settings);
    systems.Init();
    endFrame.Init();
    auto& host = engine::Object::Create("Host")->AddComponent<SystemsHost>();
    host.Group = &systems;
    host.End = &endFrame;
    host.Look = &look;
  }
  // Begin, then game play with balls in hand and a target far away, so neither tracker ends
  // the round by itself.
  void BeginPlay(int balls = 3) {
    Begin();
    session.RemainingBullets = balls;
    world.Add<game::TargetDummy>(world.NewEntity());
    game::StateFactory::CreateState<game::GamePlayState>(world);
  }

  // A new state, and the frame that clears the previous one away.
  template <class State>
  void Enter() {
    game::StateFactory::CreateState<State>(world);
    Frame();
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      engine::Input::BeginFrame();
      for (const engine::InputEvent& e : pending) engine::Input::Apply(e);
      pending.clear();
      runtime.Frame(kDelta);
    }
  }

  // Pointer events for the next frame, in pixels of the 540 x 960 screen.
  void Pointer(engine::InputEventType type, float x, float y) {
    engine::InputEvent e;
    e.Type = type;
    e.Position = {x, y};
    pending.push_back(e);
  }
  void Press(float x = 270, float y = 300) {
    Pointer(engine::InputEventType::PointerDown, x, y);
    pointerX = x;
    pointerY = y;
  }
  void MoveBy(float dx, float dy) {
    pointerX += dx;
    pointerY += dy;
    Pointer(engine::InputEventType::PointerMove, pointerX, pointerY);
  }
  void Release() { Pointer(engine::InputEventType::PointerUp, pointerX, pointerY); }
  // Press, then a move far enough to start a drag: two frames.
  void PressAndDrag() {
    Press();
    Frame();
    MoveBy(0, -20);
    Frame();
  }

  template <class T>
  int Count() {
    return world.Filter<ecs::Inc<T>>().Count();
  }
  template <class T>
  ecs::Entity First() {
    return world.Filter<ecs::Inc<T>>().First();
  }
  game::Slingshot& Sling() { return world.Get<game::Slingshot>(First<game::Slingshot>()); }
  game::SlinghshotView& SlingView() { return *Sling().View; }
  game::BulletView* LoadedBall() {
    auto& f = world.Filter<ecs::Inc<game::Bullet>, ecs::Exc<game::LaunchedBullet>>();
    return f.IsEmpty() ? nullptr : world.Get<game::Bullet>(f.First()).View.Get();
  }

  // A static box in the level, bound to a new entity as level elements are.
  ecs::Entity Box(Vec3 position, Vec3 size, int layer = game::kLevelObjectLayer,
                  bool trigger = false) {
    engine::Object* box = engine::Object::Create("Box");
    box->SetLayer(layer);
    box->GetTransform().SetPosition(position);
    auto& collider = box->AddComponent<engine::BoxCollider>();
    collider.Size = size;
    collider.SetTrigger(trigger);
    ecs::Entity e = world.NewEntity();
    box->AddComponent<bridge::EntityRef>().Entity = e;
    bridge::UView& view = world.Add<bridge::UView>(e);
    view.SceneObject = box;
    view.SceneTransform = &box->GetTransform();
    lastBox = box;
    return e;
  }

  testsupport::GameRuntime runtime;
  engine::LogCapture log;
  engine::NullAudioDevice& audio = runtime.Audio();
  engine::RecordingHaptics& haptics = runtime.Haptics();
  ecs::World world;
  ecs::Systems systems{world};
  ecs::Systems endFrame{world, "EndFrame"};
  bridge::UserInputSystems input;
  bridge::TimeService time;
  game::SessionData session;
  std::shared_ptr<gameui::PlayerSettings> settings;
  std::shared_ptr<game::AimingConfig> aiming;
  std::shared_ptr<game::ShootingConfig> shooting;
  std::shared_ptr<game::PhysicsConfig> physics;
  std::shared_ptr<economy::SlinghshotsGroup> slingshots =
      std::make_shared<economy::SlinghshotsGroup>();
  std::shared_ptr<economy::BulletsGroup> bullets = std::make_shared<economy::BulletsGroup>();
  std::shared_ptr<economy::PlayerInventory> inventory;
  game::RoundParts parts;
  engine::Object* templates = nullptr;
  engine::Object* lastBox = nullptr;
  game::BulletView* ballView = nullptr;
  std::vector<engine::InputEvent> pending;
  float pointerX = 0;
  float pointerY = 0;
  std::function<void()> look;
};

}  // namespace roundtest
