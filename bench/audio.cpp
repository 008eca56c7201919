// Cost of one audio callback's mix: the sound thread must finish it well inside the
// callback's span of real time (1024 frames at 48 kHz is 21.3 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/VoiceMixer.h"

namespace {

constexpr int Frames = 1024;

void BM_MixCallback(benchmark::State& state) {
  const int voiceCount = static_cast<int>(state.range(0));
  engine::VoiceMixer voices(48000, 2);
  auto clip = std::make_shared<engine::AudioClip>(
      engine::PcmSound{22050, 1, std::vector<std::int16_t>(22050, 1000)});
  auto mixer = std::make_shared<engine::AudioMixer>();
  for (int i = 0; i < voiceCount; ++i) voices.Play({clip, 0.5f, true, mixer});
  std::vector<float> out(std::size_t{2} * Frames);
  for (auto _ : state) {
    voices.Mix(out.data(), Frames);
    benchmark::DoNotOptimize(out.data());
  }
  // Seconds of sound mixed per second of CPU: how many times faster than real time.
  state.counters["realtime_x"] =
      benchmark::Counter(Frames / 48000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MixCallback)->Arg(1)->Arg(8)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
