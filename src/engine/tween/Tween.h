#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

// A handle to a running tween, small enough to copy around. It reads inactive once its tween
// completes or is killed; a default-made one is never active. The setters return the handle
// so they chain: `tween::Scale(t, 1, 0.25f).SetEase(Ease::OutBack).OnComplete(fn)`.
// On an inactive handle every call does nothing.
class Tween {
 public:
  Tween() = default;

  bool IsActive() const;
  // Stops the tween where it is; with `complete` it first takes its final value and runs its
  // completion callback.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }

  // Runs once, right after the final value is applied.
  Tween OnComplete(std::function<void()> callback) const;
  Tween SetEase(Ease ease) const;
  // Unscaled tweens run on real time and keep moving at time scale 0.
  Tween SetUpdate(bool unscaled) const;
  // Waits before starting; the start value is read when the wait ends.
  Tween SetDelay(float seconds) const;
  // Plays `loops` times (-1: forever); yoyo loops play every second pass backwards.
  Tween SetLoops(int loops, bool yoyo = false) const;

  bool operator==(const Tween&) const = default;

 private:
  friend class Tweener;
  Tween(std::uint32_t index, std::uint32_t generation) : _index(index), _generation(generation) {}

  std::uint32_t _index = 0;
  std::uint32_t _generation = 0;
};

}  // namespace engine
