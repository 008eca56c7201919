#pragma once

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// What a tween belongs to: the key `Tweener::Kill` finds it by and, for an engine object or
// component, the life that ends it quietly when the target is destroyed.
struct TweenTarget {
  TweenTarget() = default;
  TweenTarget(const void* key) : Key(key) {}
  TweenTarget(Trackable* target) : Key(target), Life(target) {}
  TweenTarget(Transform* transform);  // Its object, as the transform shortcuts use.

  const void* Key = nullptr;
  Trackable* Life = nullptr;
};

enum class TweenValueKind { Float, Vector2, Vector3, Colour, Rotation };

// How a tween moves its value from the start to `To`: straight there, or out and back to the
// start (punch, shake).
enum class TweenShape { To, Punch, Shake };

// Everything a new tween needs. Values travel as Vec4 (colours as r, g, b, a; rotations as
// quaternion x, y, z, w). Access is either a function pair over `Context` (no allocation) or
// a pair of callables.
struct TweenRequest {
  TweenValueKind Kind = TweenValueKind::Float;
  TweenShape Shape = TweenShape::To;
  Vec4 To{0, 0, 0, 0};  // Punch: the offset. Shake: x = strength.
  float Duration = 0;
  int Vibrato = 10;      // Punch and shake: swings over the duration.
  float Elasticity = 1;  // Punch: how far a swing goes back past the start (0..1).
  TweenTarget Target;
  void (*Get)(void* context, Vec4& out) = nullptr;
  void (*Set)(void* context, const Vec4& value) = nullptr;
  void* Context = nullptr;
  std::function<Vec4()> GetFn;
  std::function<void(const Vec4&)> SetFn;
};

// The runtime's tweens: pooled records, stepped once per frame in the AfterUpdate phase.
class TweenPool final : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::Tweens;
  explicit TweenPool(Runtime& runtime);
  ~TweenPool() override;
  TweenPool(const TweenPool&) = delete;
  TweenPool& operator=(const TweenPool&) = delete;

  struct Pool;  // The records, defined with the tweener.
  Pool& Records() { return *_pool; }

 private:
  Runtime& _runtime;
  int _hook = 0;
  std::unique_ptr<Pool> _pool;
};

// Runs every tween of the current runtime's TweenPool. Tweens move on scaled time unless asked
// otherwise, so they stand still at time scale 0. Tween records are pooled: a frame of
// tweening allocates nothing.
class Tweener {
 public:
  static Tween Start(TweenRequest request);

  // Kills every tween of `target`; returns how many. A transform's tweens belong to its
  // object, so both name the same tweens.
  static int Kill(const void* target, bool complete = false);
  static int Kill(const Trackable* target, bool complete = false);
  static int Kill(const Transform* target, bool complete = false);
  static bool IsTweening(const void* target);
  static bool IsTweening(const Trackable* target);
  static bool IsTweening(const Transform* target);
  static void KillAll(bool complete = false);
  static int ActiveCount();

  // Advances every tween; the runtime hook calls this with the frame's deltas.
  static void Step(float scaledDelta, float unscaledDelta);
};

}  // namespace engine
