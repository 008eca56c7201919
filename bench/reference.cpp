// The reference level played headless: its towers and dummies, the clouds, a key holder and
// three balls in flight. Per frame: the ECS main group without the physics step, the physics
// step, the whole frame (medians, ms), heap allocations and simulated frames per second. Also
// the cost of parsing and instantiating the reference level and the largest shipped level.
//
// Index: [Section] Timing probes, [Section] The reference round, [Section] Level loading.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AppTypes.h"
#include "app/EcsStartup.h"
#include "app/GameHost.h"
#include "bridge/viewhub/ViewElement.h"
#include "core/container/ProjectContainer.h"
#include "economy/inventory/PlayerInventory.h"
#include "ecs/Ecs.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/FrameProbe.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputDevice.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/levels/LevelComponents.h"
#include "game/round/ZTRGameSystems.h"
#include "game/shooting/BallFactory.h"
#include "game/shooting/BulletView.h"
#include "game/shooting/SlinghshotView.h"
#include "game/world/BallComponents.h"
#include "game/world/GameStateComponents.h"
#include "game/world/LevelObjectComponents.h"
#include "support/AllocationCounter.h"
#include "support/BenchRuntime.h"
#include "support/Stats.h"

namespace {

using Clock = std::chrono::steady_clock;

// [Section] Timing probes

struct ProbeTotals {
  Clock::duration Main{};
  Clock::duration Physics{};
};
ProbeTotals gProbes;

void RecordProbe(engine::ProbePoint point, Clock::duration elapsed) {
  if (point == engine::ProbePoint::MainSystems) gProbes.Main += elapsed;
  if (point == engine::ProbePoint::PhysicsStep) gProbes.Physics += elapsed;
}

using benchsupport::Median;
using benchsupport::Ms;

// [Section] The reference round

app::EcsStartup* FindWorldHost(engine::Runtime& runtime) {
  engine::Scene* scene = runtime.Scenes().ActiveScene();
  if (!scene) return nullptr;
  for (const auto& root : scene->Roots())
    if (auto* host = root->GetComponentInChildren<app::EcsStartup>(true); host && host->World())
      return host;
  return nullptr;
}

game::ZTRGameSystems* FindGameSystems(app::EcsStartup& host) {
  for (auto& entry : host.SystemProviders())
    if (auto* systems = dynamic_cast<game::ZTRGameSystems*>(entry.Get())) return systems;
  return nullptr;
}

// The holder a third win in a row would bring, placed the way the spawner places it: a copy
// of the first template, spawned into the world as a level entity.
bool ForceKeyHolder(app::EcsStartup& host) {
  game::ZTRGameSystems* systems = FindGameSystems(host);
  if (!systems || systems->KeyHolders().empty() || !systems->KeyHolders()[0].Get()) return false;
  bridge::ViewElement* copy = engine::Instantiate(*systems->KeyHolders()[0].Get());
  if (!copy) return false;
  ecs::World& world = *host.World();
  ecs::Entity entity = world.NewEntity();
  copy->Spawn(entity, world);
  world.Add<game::LevelEntityTag>(entity);
  game::KeyHolder* holder = world.TryGet<game::KeyHolder>(entity);
  if (holder) holder->Speed = 15;
  return holder != nullptr;
}

// Three balls made by the game's own factory and launched as the shooting system launches
// one, but straight up from beside the slingshot and thrown up again each time they come back
// down, so they stay in flight for the whole run without ending the round. No bot plays: its
// shots would win the round and move on to the next level mid-measurement.
class Juggler {
 public:
  static constexpr int kBalls = 3;
  static constexpr float kThrowSpeed = 9;

  bool Launch(ecs::World& world) {
    auto inventory = core::ProjectContainer::Instance()
                         ? core::ProjectContainer::Instance()->Component<economy::PlayerInventory>()
                         : nullptr;
    ecs::Entity sling = world.Filter<ecs::Inc<game::Slingshot>>().First();
    if (!inventory || !world.IsAlive(sling)) return false;
    game::SlinghshotView* view = world.Get<game::Slingshot>(sling).View.Get();
    if (!view) return false;
    game::BallFactory factory(inventory);
    factory.SetWorld(world);
    const engine::Vec3 origin = view->SpawnPoint().Position();
    for (int i = 0; i < kBalls; ++i) {
      ecs::Entity e = factory.Create(view->SpawnPoint());
      if (e.IsNull()) return false;
      game::BulletView* ball = world.Get<game::Bullet>(e).View.Get();
      engine::Rigidbody* body = ball ? ball->Rigidbody.Get() : nullptr;
      if (!body) return false;
      ball->GetTransform().SetParent(nullptr, true);
      ball->GetTransform().SetPosition(origin + engine::Vec3{(i - 1) * 1.5f, 0.5f, 1.0f});
      body->SetKinematic(false);
      body->SetVelocity({0, kThrowSpeed, 0});
      world.Add<game::LaunchedBullet>(e);
      world.Add<game::TrackFallOff>(e);
      _bodies[i] = body;
      _floor = origin.y;
    }
    return true;
  }

  void Keep() {
    for (engine::Rigidbody* body : _bodies)
      if (body && body->GetTransform().Position().y < _floor && body->Velocity().y < 0)
        body->SetVelocity({0, kThrowSpeed, 0});
  }

 private:
  std::array<engine::Rigidbody*, kBalls> _bodies{};
  float _floor = 0;
};

bool Playing(ecs::World& world) {
  return !world.Filter<ecs::Inc<game::GamePlayState>>().IsEmpty();
}

// A finger that taps the middle of the screen now and then until the round is on: the level's
// tap-to-start screen needs one tap. It keeps still once the round plays.
class StartTapper final : public engine::IInputBackend {
 public:
  explicit StartTapper(app::GameHost& host) : _host(host) {}
  void Poll(std::int64_t frame, std::vector<engine::InputEvent>& out) override {
    ecs::World* world = _host.World();
    if (!world || Playing(*world)) return;
    const int beat = static_cast<int>(frame % 30);
    if (beat > 1) return;
    engine::InputEvent e;
    e.Type = beat == 0 ? engine::InputEventType::PointerDown : engine::InputEventType::PointerUp;
    e.Position = {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f};
    out.push_back(e);
  }

 private:
  app::GameHost& _host;
};

// What the measured frames cost. Only frames that end with the round still on count: the
// win screen and the next level are not the reference round.
struct FrameStats {
  explicit FrameStats(size_t frames) {
    MainMs.reserve(frames);
    PhysicsMs.reserve(frames);
    FrameMs.reserve(frames);
  }
  void Record(Clock::duration frame, long allocations) {
    Total += frame;
    FrameMs.push_back(Ms(frame));
    MainMs.push_back(Ms(gProbes.Main - gProbes.Physics));
    PhysicsMs.push_back(Ms(gProbes.Physics));
    Allocations += allocations;
    FramesAllocating += allocations > 0;
    MostAllocations = std::max(MostAllocations, allocations);
  }
  void Report(benchmark::State& state) const {
    const double n = static_cast<double>(FrameMs.size());
    state.counters["ecs_ms"] = Median(MainMs);
    state.counters["physics_ms"] = Median(PhysicsMs);
    state.counters["frame_ms"] = Median(FrameMs);
    state.counters["allocs_per_frame"] = n > 0 ? static_cast<double>(Allocations) / n : 0;
    state.counters["frames_allocating"] = static_cast<double>(FramesAllocating);
    state.counters["max_allocs"] = static_cast<double>(MostAllocations);
    state.counters["sim_fps"] = n > 0 ? n / std::chrono::duration<double>(Total).count() : 0;
    state.counters["round_frames"] = n;
  }

  std::vector<double> MainMs, PhysicsMs, FrameMs;
  Clock::duration Total{};
  long Allocations = 0, FramesAllocating = 0, MostAllocations = 0;
};

// Boots the game on the reference level and plays until the round is on; null if it never is.
app::EcsStartup* StartRound(app::GameHost& host) {
  host.AddInputBackend(std::make_unique<StartTapper>(host));
  for (int i = 0; i < 1200; ++i) {
    host.Frame();
    app::EcsStartup* worldHost = FindWorldHost(host.Runtime());
    if (worldHost && Playing(*worldHost->World())) return worldHost;
  }
  return nullptr;
}

void BM_ReferenceFrame(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  const auto data =
      std::filesystem::temp_directory_path() / ("ztr-bench-reference-" + std::to_string(getpid()));
  app::CommandLine cl;
  cl.Headless = true;
  cl.TestLevels = true;
  cl.Level = 0;  // The reference level opens the test funnel.
  cl.DataDir = data.string();
  {
    app::GameHost host(cl);
    app::EcsStartup* worldHost = StartRound(host);
    Juggler juggler;
    if (!worldHost) {
      state.SkipWithError("the reference round did not start");
    } else if (!ForceKeyHolder(*worldHost)) {
      state.SkipWithError("no key holder could be placed");
    } else if (!juggler.Launch(*worldHost->World())) {
      state.SkipWithError("the balls could not be launched");
    }
    // The holder pops in, the balls rise, pools and contact buffers reach their size.
    for (int i = 0; i < 60; ++i) {
      juggler.Keep();
      host.Frame();
    }
    FrameStats stats(static_cast<size_t>(state.max_iterations));
    benchsupport::AllocationCounter counter;
    engine::FrameProbe::SetSink(&RecordProbe);
    for (auto _ : state) {
      juggler.Keep();
      gProbes = {};
      const long before = counter.Count();
      const Clock::time_point start = Clock::now();
      counter.Start();
      host.Frame();
      counter.Stop();
      const Clock::duration frame = Clock::now() - start;
      state.SetIterationTime(std::chrono::duration<double>(frame).count());
      if (worldHost && Playing(*worldHost->World())) stats.Record(frame, counter.Count() - before);
    }
    engine::FrameProbe::SetSink(nullptr);
    stats.Report(state);
    if (worldHost) state.counters["entities"] = worldHost->World()->EntityCount();
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_ReferenceFrame)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// [Section] Level loading

int CountObjects(const engine::Object& root) {
  int count = 1;
  for (const auto& child : root.Children()) count += CountObjects(*child);
  return count;
}

// Parses the level (with the block prefabs and materials it names, all unloaded first) and
// instantiates it, as the level spawner does once the parse is done. Destroying the copy is
// not timed.
void BM_LevelLoad(benchmark::State& state, const char* key) {
  engine::Log::SetQuiet(true);
  engine::LogCapture log;  // The level's own warnings stay off the terminal.
  app::RegisterAllTypes(engine::TypeRegistry::Instance());
  benchsupport::BenchRuntime runtime;
  engine::LoadProjectSettings(runtime);
  runtime.Frame();
  int objects = 0;
  for (auto _ : state) {
    engine::AssetDatabase::UnloadAll();
    const Clock::time_point start = Clock::now();
    auto prefab = engine::AssetDatabase::Load<engine::Prefab>(key);
    engine::Object* level = prefab && prefab->Root() ? engine::Instantiate(*prefab) : nullptr;
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!level) {
      state.SkipWithError("the level did not load");
      break;
    }
    objects = CountObjects(*level);
    engine::Destroy(level);
    runtime.Frame();
    log.Clear();
  }
  state.counters["objects"] = objects;
  state.SetLabel(key);
  runtime.Shutdown();
}
BENCHMARK_CAPTURE(BM_LevelLoad, reference, "levels/reference.json")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The largest shipped level file.
BENCHMARK_CAPTURE(BM_LevelLoad, largest, "levels/dev_props.json")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
