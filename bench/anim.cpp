// Per-frame costs of tweens and animators, and heap allocations of a steady-state step.
// Figures: "per_item" is seconds per tween or animator per frame; "allocs_per_step" must be 0.
// The baseline writes the same eased values straight into the transforms.
//
// Index: [Section] Tweens, [Section] Animators.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr int kTweens = 1000;
constexpr int kAnimators = 200;
constexpr float kDt = 1.0f / 60.0f;

void Report(benchmark::State& state, double items, long allocs) {
  state.counters["per_item"] = benchmark::Counter(
      items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_step"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

// A runtime with the tween pool and the animation updater.
struct AnimRuntime : Runtime {
  AnimRuntime() {
    Add<TweenPool>();
    Add<AnimationUpdater>();
  }
};

std::vector<Object*> MakeObjects(int count) {
  std::vector<Object*> out;
  out.reserve(count);
  for (int i = 0; i < count; ++i) out.push_back(Object::Create("o"));
  return out;
}

// [Section] Tweens

void BM_TweenStep(benchmark::State& state) {
  AnimRuntime runtime;
  for (Object* o : MakeObjects(kTweens))
    tween::Scale(o->GetTransform(), 2.0f, 1.0f).SetLoops(-1, true);
  benchsupport::AllocationCounter counter;
  counter.Start();
  for (auto _ : state) Tweener::Step(kDt, kDt);
  counter.Stop();
  Report(state, kTweens, counter.Count());
}
BENCHMARK(BM_TweenStep);

void BM_TweenBaseline(benchmark::State& state) {
  AnimRuntime runtime;
  std::vector<Object*> objects = MakeObjects(kTweens);
  float t = 0;
  for (auto _ : state) {
    t += kDt;
    float e = Evaluate(DefaultEase, t - static_cast<int>(t));
    for (Object* o : objects) o->GetTransform().SetLocalScale(Vec3(1 + e));
    benchmark::ClobberMemory();
  }
  Report(state, kTweens, 0);
}
BENCHMARK(BM_TweenBaseline);

// A tween started, run and completed every frame on each object (pool reuse).
void BM_TweenChurn(benchmark::State& state) {
  AnimRuntime runtime;
  std::vector<Object*> objects = MakeObjects(kTweens);
  for (Object* o : objects) tween::Scale(o->GetTransform(), 2.0f, 0.0001f);
  Tweener::Step(kDt, kDt);
  benchsupport::AllocationCounter counter;
  counter.Start();
  for (auto _ : state) {
    for (Object* o : objects) tween::Scale(o->GetTransform(), 2.0f, 0.0001f);
    Tweener::Step(kDt, kDt);
  }
  counter.Stop();
  Report(state, kTweens, counter.Count());
}
BENCHMARK(BM_TweenChurn);

// [Section] Animators

std::shared_ptr<AnimatorController> MakeController() {
  auto clip = std::make_shared<AnimationClip>();
  clip->Loop = true;
  for (const char* property : {"position", "rotation", "scale"}) {
    AnimationCurve curve;
    curve.Path = "Body";
    curve.Property = property;
    for (int k = 0; k <= 8; ++k)
      curve.Keys.push_back({k * 0.25f, Vec3(static_cast<float>(k % 3), 1, 0)});
    clip->Curves.push_back(curve);
  }
  auto controller = std::make_shared<AnimatorController>();
  AnimatorParameter go;
  go.Name = "Go";
  go.Type = "trigger";
  controller->Parameters.push_back(go);
  // A transition to test every frame, as a state with a trigger waiting has.
  AnimatorCondition condition;
  condition.Parameter = "Go";
  AnimatorTransition again;
  again.To = "Idle";
  again.Conditions.push_back(condition);
  AnimatorState idle;
  idle.Name = "Idle";
  idle.Clip = clip;
  idle.Transitions.push_back(again);
  AnimatorLayer layer;
  layer.States.push_back(idle);
  controller->Layers.push_back(layer);
  controller->Prepare();
  return controller;
}

void BM_AnimatorStep(benchmark::State& state) {
  AnimRuntime runtime;
  auto controller = MakeController();
  for (Object* o : MakeObjects(kAnimators)) {
    Object::Create("Body")->SetParent(o, false);
    o->AddComponent<Animator>().SetController(controller);
  }
  AnimationUpdater& updater = runtime.Module<AnimationUpdater>();
  updater.Step(kDt, kDt);
  benchsupport::AllocationCounter counter;
  counter.Start();
  for (auto _ : state) updater.Step(kDt, kDt);
  counter.Stop();
  Report(state, kAnimators, counter.Count());
}
BENCHMARK(BM_AnimatorStep);

}  // namespace

BENCHMARK_MAIN();
