// The game in a window on the reference level while the player aims: the whole frame (the
// game's frame, then drawing and swapping), median and 95th percentile in milliseconds, on
// whatever OpenGL the display offers (llvmpipe under Xvfb on CI machines). Portrait 540 x 960
// and landscape 960 x 540. Skipped without a display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameHost.h"
#include "ecs/Ecs.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputDevice.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/RenderDevice.h"
#include "game/world/GameStateComponents.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  auto at =
      values.begin() + static_cast<std::ptrdiff_t>(p * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

// Taps the tap-to-start screen until the round is on, then puts a finger down and pulls it
// slowly back and forth, so the slingshot turns and the aiming line shows in every frame.
class AimingFinger final : public engine::IInputBackend {
 public:
  explicit AimingFinger(app::GameHost& host) : _host(host) {}
  void Poll(std::int64_t frame, std::vector<engine::InputEvent>& out) override {
    ecs::World* world = _host.World();
    if (!world) return;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    engine::InputEvent e;
    if (world->Filter<ecs::Inc<game::GamePlayState>>().IsEmpty()) {
      const int beat = static_cast<int>(frame % 30);
      if (beat > 1) return;
      e.Type = beat == 0 ? engine::InputEventType::PointerDown : engine::InputEventType::PointerUp;
      e.Position = {w * 0.5f, h * 0.5f};
      _down = false;
    } else if (!_down) {
      e.Type = engine::InputEventType::PointerDown;
      e.Position = {w * 0.5f, h * 0.55f};
      _down = true;
    } else {
      const float swing = static_cast<float>(frame % 120) / 120.0f;
      e.Type = engine::InputEventType::PointerMove;
      e.Position = {w * (0.45f + 0.1f * swing), h * 0.45f};
    }
    out.push_back(e);
  }
  bool Aiming() const { return _down; }

 private:
  app::GameHost& _host;
  bool _down = false;
};

void BM_WindowFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  engine::Log::SetQuiet(true);
  const auto data =
      std::filesystem::temp_directory_path() / ("ztr-bench-window-" + std::to_string(getpid()));
  app::CommandLine cl;
  cl.SimulatedClock = true;  // Unpaced: the frame takes what drawing it takes.
  cl.TestLevels = true;
  cl.Level = 0;  // The reference level opens the test funnel.
  cl.DataDir = data.string();
  cl.WindowWidth = static_cast<int>(state.range(0));
  cl.WindowHeight = static_cast<int>(state.range(1));
  {
    app::GameHost host(cl);
    if (host.Headless()) {
      state.SkipWithError("no window could be opened");
      return;
    }
    auto backend = std::make_unique<AimingFinger>(host);
    AimingFinger& finger = *backend;
    host.AddInputBackend(std::move(backend));
    for (int i = 0; i < 1200 && !finger.Aiming(); ++i) host.Frame();
    for (int i = 0; i < 60; ++i) host.Frame();  // The line shows, the shaders are warm.
    if (!finger.Aiming()) state.SkipWithError("the reference round did not start");
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    // How much of the shadow pass each frame redraws, beside what the frame costs.
    const auto& stats = static_cast<engine::GlRenderDevice&>(engine::Renderer::Device()).Stats();
    double casters = 0, mapDraws = 0;
    for (auto _ : state) {
      const Clock::time_point start = Clock::now();
      host.Frame();
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      state.SetIterationTime(seconds);
      frames.push_back(seconds * 1000);
      casters += stats.ShadowCasters;
      mapDraws += stats.ShadowMapDraws;
    }
    const double n = std::max<double>(1, static_cast<double>(frames.size()));
    state.counters["shadow_casters"] = casters / n;
    state.counters["shadow_map_draws"] = mapDraws / n;
    state.counters["frame_ms"] = Percentile(frames, 0.5);
    state.counters["p95_ms"] = Percentile(frames, 0.95);
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Args({960, 540})
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
