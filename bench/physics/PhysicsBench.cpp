// The crate drop (scenes/crate_drop.json here: 150 crates and 50 balls dropped on a floor)
// stepped for six simulated seconds, through engine::Physics and, in the same frames, as the
// same bodies in a bare Bullet world. Figures per frame: "ours_us" (step, transform sync both ways
// and callbacks), "raw_us" (Bullet's step alone), "ratio" = ours / raw (target: at most 1.15);
// "settled_ratio" is the same over the last second, when the pile has come to rest, and
// "allocs_per_step" counts heap allocations of our steps then. "ratio_alike" compares with a
// bare world set up as ours is (bounds refreshed only for what moved), which leaves our sync
// and callbacks alone in the difference.
// BM_GridStep/N does the same for N crates in a grid, apart, dropped from 5 m onto a floor:
// "motion_ratio" over the first second, while every crate falls, "rest_ratio" once all sleep
// (target for both: at most 1.05), and "_alike" against the bare world set up as ours.
//
// Index: [Section] The same bodies in a bare Bullet world, [Section] Side by side,
// [Section] The benchmarks.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kFrames = 300;
constexpr int kSettledFrames = 50;  // The last frames, where allocations are counted.

// [Section] The same bodies in a bare Bullet world

class RawWorld {
 public:
  // `refreshAll`: Bullet's default of refreshing every object's bounds each step; the
  // engine's world refreshes only what moved, and `false` builds the bare world alike.
  RawWorld(const std::vector<engine::Object*>& objects, bool refreshAll) {
    const engine::PhysicsSettings settings;  // The defaults, as the engine world uses.
    _world.setForceUpdateAllAabbs(refreshAll);
    _world.setGravity(btVector3(settings.Gravity.x, settings.Gravity.y, settings.Gravity.z));
    _world.getSolverInfo().m_numIterations = settings.DefaultSolverIterations;
    // Ours solves friction along two directions so stacks hold; Bullet alone must do the same
    // work, or the ratio counts solver rows as sync overhead.
    _world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    for (engine::Object* o : objects) Add(*o, settings);
  }
  ~RawWorld() {
    for (auto& body : _bodies) _world.removeRigidBody(body.get());
  }
  void Step() { _world.stepSimulation(kStep, 0, kStep); }

 private:
  void Add(engine::Object& o, const engine::PhysicsSettings& settings) {
    std::unique_ptr<btCollisionShape> shape;
    if (auto* box = o.GetComponent<engine::BoxCollider>())
      shape = std::make_unique<btBoxShape>(
          btVector3(box->Size.x / 2, box->Size.y / 2, box->Size.z / 2));
    else if (auto* ball = o.GetComponent<engine::SphereCollider>())
      shape = std::make_unique<btSphereShape>(ball->Radius);
    else
      return;
    auto* rb = o.GetComponent<engine::Rigidbody>();
    const float mass = rb ? rb->Mass() : 0;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    const engine::Vec3 p = o.GetTransform().Position();
    const engine::Quat q = o.GetTransform().Rotation();
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform =
        btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
    auto body = std::make_unique<btRigidBody>(info);
    body->setFriction(settings.DefaultFriction);
    body->setRestitution(settings.DefaultBounciness);
    body->setSleepingThresholds(settings.SleepLinearVelocity, settings.SleepAngularVelocity);
    if (rb) {
      const float angular = 1.0f - std::pow(1.0f + rb->AngularDrag() * kStep, -1.0f / kStep);
      body->setDamping(0, angular);
    }
    _world.addRigidBody(body.get());
    _shapes.push_back(std::move(shape));
    _bodies.push_back(std::move(body));
  }

  btDefaultCollisionConfiguration _config;
  btCollisionDispatcher _dispatcher{&_config};
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_config};
  std::vector<std::unique_ptr<btCollisionShape>> _shapes;
  std::vector<std::unique_ptr<btRigidBody>> _bodies;
};

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// [Section] Side by side

// Our step and Bullet's alone over the same bodies, frame after frame, each timed: Bullet as
// it comes, and Bullet set up as the engine sets it up. Who goes first rotates, so none
// always meets another's cache leftovers.
struct SideBySide {
  explicit SideBySide(const std::vector<engine::Object*>& objects)
      : Bare(objects, true), Alike(objects, false) {
    engine::Physics::SyncTransforms();  // Bodies are built before timing starts.
  }
  // Returns our time.
  double Frame(bool count, benchsupport::AllocationCounter* allocations = nullptr) {
    double ours = 0, raw = 0, alike = 0;
    auto timed = [](auto&& step) {
      auto t0 = std::chrono::steady_clock::now();
      step();
      return Seconds(std::chrono::steady_clock::now() - t0);
    };
    auto run = [&](int which) {
      if (which == 0) {
        if (allocations) allocations->Start();
        ours = timed([] { engine::Physics::Simulate(kStep); });
        if (allocations) allocations->Stop();
      } else if (which == 1) {
        raw = timed([this] { Bare.Step(); });
      } else {
        alike = timed([this] { Alike.Step(); });
      }
    };
    const int first = static_cast<int>(Frames++ % 3);
    for (int i = 0; i < 3; ++i) run((first + i) % 3);
    if (count) {
      Ours += ours;
      Raw += raw;
      RawAlike += alike;
    }
    return ours;
  }

  RawWorld Bare;
  RawWorld Alike;
  long Frames = 0;
  double Ours = 0, Raw = 0, RawAlike = 0;
};

// [Section] The benchmarks

void BM_CrateDropStep(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  engine::RegisterAssetTypes(engine::TypeRegistry::Instance());
  engine::RegisterPhysicsTypes(engine::TypeRegistry::Instance());
  double ours = 0, raw = 0, alike = 0, oursSettled = 0, rawSettled = 0;
  long frames = 0, settledSteps = 0;
  double rawTotal = 0;
  benchsupport::AllocationCounter settledAllocations;  // Counts only during settled steps.
  for (auto _ : state) {
    engine::Runtime runtime;
    runtime.Add<engine::AssetCache>(ZTR_SOURCE_DIR "/bench/physics");
    runtime.Add<engine::PhysicsModule>();
    engine::Physics::SetAutoSimulation(false);
    auto scene = engine::AssetDatabase::Load<engine::SceneAsset>("scenes/crate_drop.json");
    if (!scene) {
      state.SkipWithError("scenes/crate_drop.json did not load");
      return;
    }
    std::vector<engine::Object*> objects =
        scene->InstantiateInto(runtime.Scenes().PersistentScene());
    rawTotal = 0;
    SideBySide run(objects);
    double episode = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      const bool settled = frame >= kFrames - kSettledFrames;
      const double before = run.Ours;
      episode += run.Frame(true, settled ? &settledAllocations : nullptr);
      if (settled) {
        ++settledSteps;
        oursSettled += run.Ours - before;
        rawSettled += run.Raw - rawTotal;
      }
      rawTotal = run.Raw;
      ++frames;
    }
    ours += run.Ours;
    raw += run.Raw;
    alike += run.RawAlike;
    state.SetIterationTime(episode);
  }
  state.counters["ours_us"] = ours / frames * 1e6;
  state.counters["raw_us"] = raw / frames * 1e6;
  state.counters["ratio"] = ours / raw;
  state.counters["ratio_alike"] = ours / alike;
  state.counters["settled_ratio"] = oursSettled / rawSettled;
  state.counters["allocs_per_step"] =
      settledSteps ? static_cast<double>(settledAllocations.Count()) / settledSteps : 0;
}
BENCHMARK(BM_CrateDropStep)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

std::vector<engine::Object*> CrateGrid(int count) {
  std::vector<engine::Object*> objects;
  engine::Object* floor = engine::Object::Create("Floor");
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  const float extent = static_cast<float>(side) * 1.5f + 4;
  floor->GetTransform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>().Size = {extent * 2, 1, extent * 2};
  objects.push_back(floor);
  for (int i = 0; i < count; ++i) {
    engine::Object* crate = engine::Object::Create("Crate");
    const float x = static_cast<float>(i % side) * 1.5f - extent / 2;
    const int row = i / side;
    const float z = static_cast<float>(row) * 1.5f - extent / 2;
    crate->GetTransform().SetPosition({x, 5.5f, z});
    crate->AddComponent<engine::BoxCollider>();
    crate->AddComponent<engine::Rigidbody>().SetMass(1);
    objects.push_back(crate);
  }
  return objects;
}

void BM_GridStep(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  engine::RegisterPhysicsTypes(engine::TypeRegistry::Instance());
  constexpr int kMotionFrames = 50, kRestFrom = 250, kRestFrames = 50;
  double motionOurs = 0, motionRaw = 0, motionAlike = 0, restOurs = 0, restRaw = 0, restAlike = 0;
  long frames = 0;
  for (auto _ : state) {
    engine::Runtime runtime;
    runtime.Add<engine::PhysicsModule>();
    engine::Physics::SetAutoSimulation(false);
    SideBySide run(CrateGrid(static_cast<int>(state.range(0))));
    double episode = 0;
    for (int frame = 0; frame < kRestFrom + kRestFrames; ++frame) {
      const bool motion = frame < kMotionFrames;
      const bool rest = frame >= kRestFrom;
      if (frame == kRestFrom) run.Ours = run.Raw = run.RawAlike = 0;
      episode += run.Frame(motion || rest);
      if (frame == kMotionFrames - 1) {
        motionOurs += run.Ours;
        motionRaw += run.Raw;
        motionAlike += run.RawAlike;
      }
      ++frames;
    }
    restOurs += run.Ours;
    restRaw += run.Raw;
    restAlike += run.RawAlike;
    state.SetIterationTime(episode);
  }
  state.counters["motion_ratio"] = motionOurs / motionRaw;
  state.counters["rest_ratio"] = restOurs / restRaw;
  state.counters["motion_ratio_alike"] = motionOurs / motionAlike;
  state.counters["rest_ratio_alike"] = restOurs / restAlike;
  state.counters["motion_raw_ms"] = motionRaw / (state.iterations() * kMotionFrames) * 1e3;
  state.counters["rest_raw_ms"] = restRaw / (state.iterations() * kRestFrames) * 1e3;
}
BENCHMARK(BM_GridStep)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
