#pragma once

#include <chrono>

namespace engine {

// The costly stretches of a frame that a benchmark may time separately.
// FrameWait is the real-clock loop's sleep until the target frame rate's next frame.
enum class ProbePoint { MainSystems, PhysicsStep, FrameWait };

// Times the enclosing scope for the installed sink. With no sink (every ordinary run) a probe
// costs a load and a branch at each end, and reads no clock.
class FrameProbe {
 public:
  using Sink = void (*)(ProbePoint point, std::chrono::steady_clock::duration elapsed);

  static void SetSink(Sink sink) { _sink = sink; }

  explicit FrameProbe(ProbePoint point) : _point(point) {
    if (_sink) _start = std::chrono::steady_clock::now();
  }
  ~FrameProbe() {
    if (_sink) _sink(_point, std::chrono::steady_clock::now() - _start);
  }
  FrameProbe(const FrameProbe&) = delete;
  FrameProbe& operator=(const FrameProbe&) = delete;

 private:
  static inline Sink _sink = nullptr;
  ProbePoint _point;
  std::chrono::steady_clock::time_point _start{};
};

}  // namespace engine
