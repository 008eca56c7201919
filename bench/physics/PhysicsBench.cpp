// The crate drop (scenes/crate_drop.json here: 150 crates and 50 balls dropped on a floor)
// stepped for six simulated seconds, through engine::Physics and, in the same frames, as the
// same bodies in a bare Bullet world. Figures per frame: "ours_us" (step, transform sync both ways
// and callbacks), "raw_us" (Bullet's step alone), "ratio" = ours / raw (target: at most 1.15);
// "settled_ratio" is the same over the last second, when the pile has come to rest, and
// "allocs_per_step" counts heap allocations of our steps then.
//
// Index: [Section] The same bodies in a bare Bullet world, [Section] The benchmark.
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
  explicit RawWorld(const std::vector<engine::Object*>& objects) {
    const engine::PhysicsSettings settings;  // The defaults, as the engine world uses.
    _world.setGravity(btVector3(settings.Gravity.x, settings.Gravity.y, settings.Gravity.z));
    _world.getSolverInfo().m_numIterations = settings.DefaultSolverIterations;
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

// [Section] The benchmark

void BM_CrateDropStep(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  engine::RegisterAssetTypes(engine::TypeRegistry::Instance());
  engine::RegisterPhysicsTypes(engine::TypeRegistry::Instance());
  double ours = 0, raw = 0, oursSettled = 0, rawSettled = 0;
  long frames = 0, settledSteps = 0;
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
    RawWorld bare(objects);
    engine::Physics::SyncTransforms();  // Bodies are built before timing starts.
    double episode = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      const bool settled = frame >= kFrames - kSettledFrames;
      // Alternate who goes first, so neither always meets the other's cache leftovers.
      auto ourStep = [&] {
        if (settled) settledAllocations.Start();
        auto t0 = std::chrono::steady_clock::now();
        engine::Physics::Simulate(kStep);
        double s = Seconds(std::chrono::steady_clock::now() - t0);
        settledAllocations.Stop();
        if (settled) ++settledSteps;
        ours += s;
        episode += s;
        if (settled) oursSettled += s;
      };
      auto rawStep = [&] {
        auto t0 = std::chrono::steady_clock::now();
        bare.Step();
        const double s = Seconds(std::chrono::steady_clock::now() - t0);
        raw += s;
        if (settled) rawSettled += s;
      };
      if (frame % 2) {
        rawStep();
        ourStep();
      } else {
        ourStep();
        rawStep();
      }
      ++frames;
    }
    state.SetIterationTime(episode);
  }
  state.counters["ours_us"] = ours / frames * 1e6;
  state.counters["raw_us"] = raw / frames * 1e6;
  state.counters["ratio"] = ours / raw;
  state.counters["settled_ratio"] = oursSettled / rawSettled;
  state.counters["allocs_per_step"] =
      settledSteps ? static_cast<double>(settledAllocations.Count()) / settledSteps : 0;
}
BENCHMARK(BM_CrateDropStep)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
