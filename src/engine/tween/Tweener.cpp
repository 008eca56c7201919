// Index: [Section] Handles, [Section] Manager.

#include "engine/tween/Tweener.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Float sums of frame deltas land a hair short of round durations.
constexpr float FinishSlack = 1e-5f;

// One slot of the pool, reused by later tweens. Either the function pointers with `Context` or the
// two std::function members reach the value; the pointers win when both are set.
struct Record {
  // Raised on release, so handles to the slot's former tween stop matching.
  std::uint32_t Generation = 1;
  bool Active = false;
  // `From` holds nothing meaningful until this is set.
  bool Started = false;
  bool Unscaled = false;
  bool Yoyo = false;
  TweenValueKind Kind = TweenValueKind::Float;
  TweenShape Shape = TweenShape::To;
  Ease EaseKind = DefaultEase;
  float Duration = 0;
  float DelayLeft = 0;
  float Elapsed = 0;  // Within the current loop.
  int Loops = 1;
  int LoopsDone = 0;
  int Vibrato = 10;
  float Elasticity = 1;
  // Serial of the step that was running when the tween was made, or 0 when none was. Serials begin
  // at 1, so 0 never holds a tween back.
  std::uint64_t BornInStep = 0;
  Vec4 From{0, 0, 0, 0};
  // The destination for To, the swing offset for Punch; for Shake, x is the strength.
  Vec4 To{0, 0, 0, 0};
  // Only compared, never dereferenced.
  const void* Key = nullptr;
  // Empty when the tween has no engine object as target; such a tween always counts as alive.
  std::shared_ptr<detail::Anchor> Life;
  void (*Get)(void*, Vec4&) = nullptr;
  void (*Set)(void*, const Vec4&) = nullptr;
  void* Context = nullptr;
  std::function<Vec4()> GetFn;
  std::function<void(const Vec4&)> SetFn;
  std::function<void()> Done;
};

}  // namespace

struct TweenPool::Pool {
  std::vector<Record> Records{1};  // Slot 0 stays unused so a zero handle is never valid.
  std::vector<std::uint32_t> Free;
  std::uint64_t StepSerial = 0;
  bool Stepping = false;
  int Active = 0;
};

namespace {

using Pool = TweenPool::Pool;

Pool& ThePool() {
  return Runtime::Current<TweenPool>().Records();
}

// Yields null for a default handle (index 0), a released slot or a reused one, which is how calls
// on stale handles turn into no-ops.
Record* Find(std::uint32_t index, std::uint32_t generation) {
  // A handle may outlive its runtime; it then names no tween.
  Runtime* runtime = Runtime::Current();
  TweenPool* tweens = runtime ? runtime->Find<TweenPool>() : nullptr;
  if (!tweens) return nullptr;
  Pool& pool = tweens->Records();
  if (index == 0 || index >= pool.Records.size()) return nullptr;
  Record& r = pool.Records[index];
  return r.Active && r.Generation == generation ? &r : nullptr;
}

bool Alive(const Record& r) {
  return !r.Life || r.Life->Target;
}

Vec4 Read(Record& r) {
  Vec4 v{0, 0, 0, 0};
  if (r.Get)
    r.Get(r.Context, v);
  else if (r.GetFn)
    v = r.GetFn();
  return v;
}

void Write(Record& r, const Vec4& v) {
  if (r.Set)
    r.Set(r.Context, v);
  else if (r.SetFn)
    r.SetFn(v);
}

// Punch: swings that die out, ending back at the start.
float PunchWave(float t, int vibrato, float elasticity) {
  // One half sine per swing. With vibrato 10, t = 0.05 gives 1 * 0.95; t = 0.15 gives -1 * 0.85,
  // scaled by the elasticity.
  float s = std::sin(t * math::Pi * static_cast<float>(vibrato < 1 ? 1 : vibrato));
  if (s < 0) s *= elasticity;
  return s * (1 - t);
}

// Shake: a new direction `vibrato` times over the duration, from a hash so runs repeat.
Vec4 ShakeDirection(std::uint32_t seed, int step) {
  std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(step) * 0x85EBCA6Bu;
  float out[3];
  for (float& c : out) {
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // Maps the low 16 bits to [-1, 1]: 0 gives -1 and 65535 gives 1.
    c = static_cast<float>(h & 0xFFFF) / 32767.5f - 1;
  }
  return Vec4(out[0], out[1], out[2], 0);
}

Vec4 ValueAt(const Record& r, float t) {
  // Punch and Shake return before the ease is evaluated, so SetEase does not change them.
  switch (r.Shape) {
    case TweenShape::Punch:
      return r.From + r.To * PunchWave(t, r.Vibrato, r.Elasticity);
    case TweenShape::Shake:
      if (t >= 1) return r.From;
      // With vibrato 10, t = 0.34 uses direction 3 at 0.66 of the strength. The generation stays
      // fixed while the tween lives, so the direction holds for the whole of a step.
      return r.From +
             ShakeDirection(r.Generation, static_cast<int>(t * r.Vibrato)) * r.To.x * (1 - t);
    case TweenShape::To:
      break;
  }
  float e = Evaluate(r.EaseKind, t);
  if (r.Kind == TweenValueKind::Rotation) {
    Quat a(r.From.w, r.From.x, r.From.y, r.From.z), b(r.To.w, r.To.x, r.To.y, r.To.z);
    // At the end the target is used as given; slerp may arrive at its negated twin, the same
    // rotation with other components.
    Quat q = t >= 1 ? b : glm::slerp(a, b, e);
    return Vec4(q.x, q.y, q.z, q.w);
  }
  return r.From + (r.To - r.From) * e;
}

// Reads the start value as late as possible, so a delayed tween picks up changes made while it
// waited.
void BeginIfNeeded(Record& r) {
  if (r.Started) return;
  r.Started = true;
  r.From = Read(r);
}

// With yoyo and an even count the last pass runs backwards: 2 loops go there and back, ending at
// `From`. Endless loops are excluded, as they have no last pass.
bool EndsBackwards(const Record& r) {
  return r.Yoyo && r.Loops > 0 && r.Loops % 2 == 0;
}

// Frees the slot and hands back the completion callback (to run after, when completing).
std::function<void()> Release(std::uint32_t index) {
  Pool& pool = ThePool();
  Record& r = pool.Records[index];
  // Moved out first, since the slot is wiped and may be handed out again before the callback runs.
  std::function<void()> done = std::move(r.Done);
  r.Active = false;
  ++r.Generation;
  r.Life.reset();
  r.GetFn = nullptr;
  r.SetFn = nullptr;
  r.Done = nullptr;
  pool.Free.push_back(index);
  --pool.Active;
  return done;
}

void Finish(std::uint32_t index, bool complete) {
  Record& r = ThePool().Records[index];
  if (complete && Alive(r)) {
    // A tween completed before its first step has no start value yet; a punch or shake would
    // otherwise end at zero instead of where the target stands.
    BeginIfNeeded(r);
    Write(r, ValueAt(r, EndsBackwards(r) ? 0.0f : 1.0f));
  }
  std::function<void()> done = Release(index);
  // Runs after the release, so the callback sees its own handle inactive and may start a tween in
  // the same slot.
  if (complete && done) done();
}

void Advance(std::uint32_t index, float scaled, float unscaled) {
  Record& r = ThePool().Records[index];
  // Checked before the time delta, so tweens of destroyed objects are freed even while the game is
  // paused. No callback runs.
  if (!Alive(r)) {
    Release(index);
    return;
  }
  float dt = r.Unscaled ? unscaled : scaled;
  if (dt <= 0) return;
  if (r.DelayLeft > 0) {
    r.DelayLeft -= dt;
    if (r.DelayLeft > 0) return;
    // The overshoot counts as play time: 0.01 of delay left and a delta of 0.03 start the tween
    // 0.02 in.
    dt = -r.DelayLeft;
  }
  BeginIfNeeded(r);
  r.Elapsed += dt;
  // Must come before the loop and the division below, which would spin forever or divide by zero.
  if (r.Duration <= 0) {
    Finish(index, true);
    return;
  }
  // A long frame may span several passes. With a duration of 1, 3 loops and 2.5 elapsed, two
  // passes are taken off and the last stands at 0.5. The last pass is never subtracted, so the
  // test below can see it end.
  while (r.Elapsed >= r.Duration && (r.Loops < 0 || r.LoopsDone + 1 < r.Loops)) {
    r.Elapsed -= r.Duration;
    ++r.LoopsDone;
  }
  if (r.Loops >= 0 && r.LoopsDone + 1 >= r.Loops && r.Elapsed >= r.Duration - FinishSlack) {
    Finish(index, true);
    return;
  }
  float t = r.Elapsed / r.Duration;
  // Odd passes mirror the progress, so the ease plays in reverse too.
  if (r.Yoyo && r.LoopsDone % 2 == 1) t = 1 - t;
  Write(r, ValueAt(r, t));
}

int KillWhere(const void* key, bool complete) {
  Pool& pool = ThePool();
  int killed = 0;
  for (std::uint32_t i = 1; i < pool.Records.size(); ++i)
    if (pool.Records[i].Active && pool.Records[i].Key == key) {
      Finish(i, complete);
      ++killed;
    }
  return killed;
}

bool AnyWhere(const void* key) {
  // The liveness test matters between steps, when a destroyed target's tween still sits in its
  // slot.
  for (const Record& r : ThePool().Records)
    if (r.Active && r.Key == key && Alive(r)) return true;
  return false;
}

const void* KeyOf(const Trackable* t) {
  return t;
}
// A transform shares its object's key, so killing by either finds the same tweens. The cast fixes
// which base address is compared once the type is lost to void.
const void* KeyOf(const Transform* t) {
  return t ? static_cast<const Trackable*>(&t->GetObject()) : nullptr;
}

}  // namespace

TweenTarget::TweenTarget(Transform* transform) {
  if (!transform) return;
  Life = &transform->GetObject();
  Key = Life;
}

// [Section] Handles

bool Tween::IsActive() const {
  return Find(_index, _generation) != nullptr;
}

// The handle is checked first because Finish trusts the index and would end whichever tween holds
// the slot now.
void Tween::Kill(bool complete) const {
  if (Find(_index, _generation)) Finish(_index, complete);
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  // Replaces an earlier callback; on an ended tween the new one is dropped unrun.
  if (Record* r = Find(_index, _generation)) r->Done = std::move(callback);
  return *this;
}

Tween Tween::SetEase(Ease ease) const {
  if (Record* r = Find(_index, _generation)) r->EaseKind = ease;
  return *this;
}

Tween Tween::SetUpdate(bool unscaled) const {
  if (Record* r = Find(_index, _generation)) r->Unscaled = unscaled;
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  // Ignored once the start value has been read, as the wait is meant to come before it.
  if (Record* r = Find(_index, _generation); r && !r->Started) r->DelayLeft = seconds;
  return *this;
}

Tween Tween::SetLoops(int loops, bool yoyo) const {
  if (Record* r = Find(_index, _generation)) {
    // 0 counts as a single pass; any negative count repeats forever.
    r->Loops = loops == 0 ? 1 : loops;
    r->Yoyo = yoyo;
  }
  return *this;
}

// [Section] Manager

Tween Tweener::Start(TweenRequest request) {
  Pool& pool = ThePool();
  std::uint32_t index;
  if (!pool.Free.empty()) {
    index = pool.Free.back();
    pool.Free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(pool.Records.size());
    pool.Records.emplace_back();
  }
  Record& r = pool.Records[index];
  // The generation must survive the reset, or old handles to this slot could match again.
  std::uint32_t generation = r.Generation;
  r = Record{};
  r.Generation = generation;
  r.Active = true;
  r.Kind = request.Kind;
  r.Shape = request.Shape;
  r.EaseKind = request.Shape == TweenShape::To ? DefaultEase : Ease::Linear;
  r.Duration = request.Duration;
  r.Vibrato = request.Vibrato;
  r.Elasticity = request.Elasticity;
  r.To = request.To;
  r.Key = request.Target.Key;
  // The anchor is shared and outlasts the object, which lets Alive ask about a target that no
  // longer exists.
  if (request.Target.Life) r.Life = request.Target.Life->Anchor();
  r.Get = request.Get;
  r.Set = request.Set;
  r.Context = request.Context;
  r.GetFn = std::move(request.GetFn);
  r.SetFn = std::move(request.SetFn);
  // A tween made while tweens are stepping starts with the next step.
  r.BornInStep = pool.Stepping ? pool.StepSerial : 0;
  ++pool.Active;
  return Tween(index, generation);
}

// Takes the pointer as the key unchanged. Engine objects and transforms go to the overloads below,
// which derive the key that Start stored.
int Tweener::Kill(const void* target, bool complete) {
  return target ? KillWhere(target, complete) : 0;
}
int Tweener::Kill(const Trackable* target, bool complete) {
  return target ? KillWhere(KeyOf(target), complete) : 0;
}
int Tweener::Kill(const Transform* target, bool complete) {
  return target ? KillWhere(KeyOf(target), complete) : 0;
}
bool Tweener::IsTweening(const void* target) {
  return target && AnyWhere(target);
}
bool Tweener::IsTweening(const Trackable* target) {
  return target && AnyWhere(KeyOf(target));
}
bool Tweener::IsTweening(const Transform* target) {
  return target && AnyWhere(KeyOf(target));
}

void Tweener::KillAll(bool complete) {
  Pool& pool = ThePool();
  for (std::uint32_t i = 1; i < pool.Records.size(); ++i)
    if (pool.Records[i].Active) Finish(i, complete);
}

// Includes tweens whose target is gone until the next step releases them.
int Tweener::ActiveCount() {
  return ThePool().Active;
}

void Tweener::Step(float scaledDelta, float unscaledDelta) {
  Pool& pool = ThePool();
  // A callback that calls Step would otherwise advance tweens twice in one pass.
  if (pool.Stepping) return;
  pool.Stepping = true;
  std::uint64_t serial = ++pool.StepSerial;
  // Callbacks may add tweens (and grow the pool), so records are reached by index.
  for (std::uint32_t i = 1; i < pool.Records.size(); ++i) {
    const Record& r = pool.Records[i];
    // Skips tweens born in this pass, including one that a completion callback put into a slot not
    // yet visited.
    if (r.Active && r.BornInStep != serial) Advance(i, scaledDelta, unscaledDelta);
  }
  pool.Stepping = false;
}

TweenPool::TweenPool(Runtime& runtime) : _runtime(runtime), _pool(std::make_unique<Pool>()) {
  // The hook captures nothing; Step looks up the current runtime's pool each time.
  _hook = runtime.AddHook(Runtime::Phase::AfterUpdate, HookOrder::Tweens,
                          [] { Tweener::Step(Time::Delta(), Time::UnscaledDelta()); });
}

// Tweens left are dropped without completing: their callbacks belong to a world that is gone.
TweenPool::~TweenPool() {
  // Runs before `_pool` is destroyed, so the hook is gone before the records are.
  _runtime.RemoveHook(_hook);
}

}  // namespace engine
