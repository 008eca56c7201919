// Index: [Section] Parameters, [Section] States, [Section] Update, [Section] Lifecycle.

#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationUpdater.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "a float";
    case AnimatorParameterType::Int:
      return "an int";
    case AnimatorParameterType::Bool:
      return "a bool";
    case AnimatorParameterType::Trigger:
      return "a trigger";
  }
  return "a parameter";
}

// Puts a parameter of whichever kind on one float scale for Compare. Bools and triggers share the
// default branch and become 1 or 0, so If and IfNot test them as nonzero and zero.
float AsNumber(const AnimatorParameter& def, float f, int i, bool b) {
  switch (def.Kind) {
    case AnimatorParameterType::Float:
      return f;
    case AnimatorParameterType::Int:
      return static_cast<float>(i);
    default:
      return b ? 1.0f : 0.0f;
  }
}

bool Compare(ConditionMode mode, const AnimatorParameter& def, float value, float threshold) {
  // Int parameters hold whole numbers, so the float threshold is rounded before it is compared:
  // 1.9999 becomes 2, and Equals then holds for a value of 2.
  if (def.Kind == AnimatorParameterType::Int) threshold = std::round(threshold);
  switch (mode) {
    case ConditionMode::If:
      return value != 0;
    case ConditionMode::IfNot:
      return value == 0;
    case ConditionMode::Greater:
      return value > threshold;
    case ConditionMode::Less:
      return value < threshold;
    case ConditionMode::Equals:
      return value == threshold;
    case ConditionMode::NotEqual:
      return value != threshold;
  }
  return false;
}

// Events of `clip` whose moments fall in [from, to) of playing time.
void CollectEvents(const AnimationClip& clip, float from, float to,
                   std::vector<const AnimationEvent*>& out) {
  float length = clip.GetLength();
  // The length check also protects the division by length below. A held step (from equals to) or
  // one that runs backwards collects nothing.
  if (length <= 0 || to <= from) return;
  // Playing time is not wrapped and keeps growing past the end of a clip that doesn't loop, so it
  // can be compared with the event times directly.
  if (!clip.Loop) {
    for (const AnimationEvent& e : clip.Events)
      if (e.Time >= from && e.Time < to) out.push_back(&e);
    return;
  }
  // Visits every pass the step touches. With length 2, a step from 1.9 to 2.1 and an event at
  // 0.05, pass 0 puts the event at 0.05 (outside), pass 1 at 2.05 (sent), and pass 2 would start
  // at 4, past the step.
  for (float pass = std::floor(from / length); pass * length < to; ++pass)
    for (const AnimationEvent& e : clip.Events) {
      float at = e.Time + pass * length;
      if (at >= from && at < to) out.push_back(&e);
    }
}

}  // namespace

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  _controller = std::move(controller);
  // Parameters and layers still have the old controller's shape until the next EnsureReady runs
  // Reset, so they must not be indexed while _ready is false.
  _ready = false;
  _warnedNoController = false;
  // Bindings are keyed by clip address. Once the old controller is released a new clip could
  // occupy the same address, so old entries must not survive the change.
  _bindings.Clear();
}

std::string Animator::Label() const {
  return "Animator on '" + GetObject().Name() + "'";
}

// Gate for the calls that change state: the setters, Play and Step. Without a controller it warns
// once, until SetController arms the warning again, so a Step in every frame doesn't flood the
// log.
bool Animator::EnsureReady() {
  if (!_controller) {
    if (!_warnedNoController) Log::Warning(Label() + " has no controller");
    _warnedNoController = true;
    return false;
  }
  // Prepare has to come before Reset, which copies each layer's DefaultIndex, and before parameter
  // kinds are read.
  if (!_controller->Prepared()) _controller->Prepare();
  if (!_ready) Reset();
  return true;
}

// Rebuilds _params and _layers parallel to the controller's lists, so one index serves both sides.
// Needs a prepared controller. A layer without states gets State -1, which StepLayer skips.
void Animator::Reset() {
  _params.assign(_controller->Parameters.size(), Param{});
  for (size_t i = 0; i < _params.size(); ++i) {
    const AnimatorParameter& def = _controller->Parameters[i];
    _params[i].Float = def.Default;
    _params[i].Int = static_cast<int>(std::round(def.Default));
    // A trigger starts unset whatever its default says; a bool is true for any nonzero default.
    _params[i].Bool = def.Kind != AnimatorParameterType::Trigger && def.Default != 0;
  }
  _layers.assign(_controller->Layers.size(), Layer{});
  for (size_t i = 0; i < _layers.size(); ++i)
    _layers[i].State = _controller->Layers[i].DefaultIndex;
  _ready = true;
  BindEveryClip();
}

// Up front, so entering a state for the first time mid-play allocates nothing.
void Animator::BindEveryClip() {
  size_t events = 0;
  for (const AnimatorLayer& layer : _controller->Layers)
    for (const AnimatorState& state : layer.States) {
      if (!state.Clip) continue;
      _bindings.For(state.Clip.get(), state.Clip->Curves, GetObject(), [this] { return Label(); });
      events += state.Clip->Events.size();
    }
  // A step may pass a looping clip's events twice, and each layer may be fading into another.
  _events.reserve(events * 4);
}

// [Section] Parameters

Animator::Param* Animator::Find(std::string_view name, AnimatorParameterType type,
                                const char* verb) {
  // The first setter call on a fresh animator therefore initialises it. The pointer returned below
  // goes into _params and is good only until the next Reset, so callers write through it at once.
  if (!EnsureReady()) return nullptr;
  int index = _controller->FindParameter(name);
  if (index < 0) {
    Log::Warning(Label() + ": parameter '" + std::string(name) + "' does not exist");
    return nullptr;
  }
  const AnimatorParameter& def = _controller->Parameters[index];
  // SetBool may also write a trigger, as both live in Param::Bool. The reverse doesn't hold:
  // SetTrigger on a bool parameter is refused with a warning.
  bool fits = def.Kind == type ||
              (type == AnimatorParameterType::Bool && def.Kind == AnimatorParameterType::Trigger);
  if (!fits) {
    Log::Warning(Label() + ": cannot " + verb + " parameter '" + def.Name + "', it is " +
                 TypeName(def.Kind));
    return nullptr;
  }
  return &_params[index];
}

const Animator::Param* Animator::Find(std::string_view name, AnimatorParameterType type) const {
  // Unlike the other overload, this one neither initialises nor logs. Null also means "not ready",
  // which the getters tell apart by checking _ready themselves.
  if (!_controller || !_ready) return nullptr;
  int index = _controller->FindParameter(name);
  if (index < 0) return nullptr;
  AnimatorParameterType kind = _controller->Parameters[index].Kind;
  bool fits = kind == type ||
              (type == AnimatorParameterType::Bool && kind == AnimatorParameterType::Trigger);
  return fits ? &_params[index] : nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Param* p = Find(name, AnimatorParameterType::Float, "set float")) p->Float = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Param* p = Find(name, AnimatorParameterType::Int, "set integer")) p->Int = value;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = Find(name, AnimatorParameterType::Bool, "set bool")) p->Bool = value;
}
void Animator::SetTrigger(std::string_view name) {
  if (Param* p = Find(name, AnimatorParameterType::Trigger, "set trigger")) p->Bool = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = Find(name, AnimatorParameterType::Trigger, "reset trigger")) p->Bool = false;
}

// Before the animator is first used, getters read the controller's defaults.
float Animator::GetFloat(std::string_view name) const {
  if (const Param* p = Find(name, AnimatorParameterType::Float)) return p->Float;
  int i = _controller ? _controller->FindParameter(name) : -1;
  return i >= 0 && !_ready ? _controller->Parameters[i].Default : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  if (const Param* p = Find(name, AnimatorParameterType::Int)) return p->Int;
  int i = _controller ? _controller->FindParameter(name) : -1;
  return i >= 0 && !_ready ? static_cast<int>(std::round(_controller->Parameters[i].Default)) : 0;
}
bool Animator::GetBool(std::string_view name) const {
  if (const Param* p = Find(name, AnimatorParameterType::Bool)) return p->Bool;
  int i = _controller ? _controller->FindParameter(name) : -1;
  return i >= 0 && !_ready && _controller->Parameters[i].Kind == AnimatorParameterType::Bool &&
         _controller->Parameters[i].Default != 0;
}
bool Animator::HasParameter(std::string_view name) const {
  return _controller && _controller->FindParameter(name) >= 0;
}

// [Section] States

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!EnsureReady()) return;
  const auto& layers = _controller->Layers;
  int state = -1;
  // Any negative layer starts the search. The loop stops at the first layer that knows the name
  // and stores its index in `layer`, which is used again below.
  if (layer < 0) {
    for (size_t i = 0; i < layers.size() && state < 0; ++i)
      if ((state = layers[i].FindState(stateName)) >= 0) layer = static_cast<int>(i);
  } else if (layer < static_cast<int>(layers.size())) {
    state = layers[layer].FindState(stateName);
  }
  if (state < 0) {
    Log::Warning(Label() + ": state '" + std::string(stateName) + "' could not be found");
    return;
  }
  if (!std::isfinite(normalizedTime)) normalizedTime = 0;
  Layer& s = _layers[layer];
  s.State = state;
  // Normalised time becomes seconds: 0.5 in a 2 second clip gives 1. CycleLength is 1 for a state
  // without a clip, so there the two are equal.
  s.Time = normalizedTime * layers[layer].States[state].CycleLength();
  // Drops a running cross-fade; otherwise the next step would go on blending towards its target
  // and then switch to it.
  s.Next = -1;
  s.Hold = true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!_controller || layer < 0 || layer >= static_cast<int>(_controller->Layers.size())) return {};
  const AnimatorLayer& def = _controller->Layers[layer];
  // During a cross-fade State is still the outgoing state, so that is the one reported until the
  // fade completes.
  int index = _ready ? _layers[layer].State : def.DefaultIndex;
  if (index < 0) return {};
  const AnimatorState& state = def.States[index];
  float length = state.CycleLength();
  float speed = state.Speed * Speed;
  AnimatorStateInfo info;
  info.Name = state.Name;
  info.NormalizedTime = _ready ? _layers[layer].Time / length : 0;
  // At a state speed of 2 and an animator speed of 0.5 the product is 1, so a 2 second clip
  // reports 2. The sign is dropped, and at speed 0 the unscaled length stands in to avoid dividing
  // by zero.
  info.Length = speed != 0 ? length / std::fabs(speed) : length;
  info.Speed = speed;
  info.Loop = state.Loops();
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return _ready && layer >= 0 && layer < static_cast<int>(_layers.size()) &&
         _layers[layer].Next >= 0;
}

float Animator::GetCurrentClipLength(int layer) const {
  if (!_controller || layer < 0 || layer >= static_cast<int>(_controller->Layers.size())) return 0;
  const AnimatorLayer& def = _controller->Layers[layer];
  int index = _ready ? _layers[layer].State : def.DefaultIndex;
  // Tests the clip itself instead of using CycleLength, whose fallback of 1 would hide that there
  // is none.
  if (index < 0 || !def.States[index].Clip) return 0;
  return def.States[index].Clip->GetLength();
}

int Animator::LayerCount() const {
  return _controller ? static_cast<int>(_controller->Layers.size()) : 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
  return _controller ? _controller->FindLayer(name) : -1;
}

// [Section] Update

void Animator::Step(float seconds) {
  // Runs in two phases: all layers advance and pose the object while collecting events, then the
  // events are sent.
  if (!EnsureReady()) return;
  // Events run after the whole pose is applied, and may change this animator.
  std::shared_ptr<AnimatorController> keep = _controller;
  _events.clear();
  for (int i = 0; i < static_cast<int>(_layers.size()); ++i) StepLayer(i, seconds);
  // Goes by index because a handler can cause a Reset, whose reserve may move the vector's
  // storage.
  for (size_t i = 0; i < _events.size(); ++i) AnimationEvents::Send(GetObject(), *_events[i]);
  _events.clear();
}

void Animator::StepLayer(int index, float seconds) {
  Layer& s = _layers[index];
  const AnimatorLayer& def = _controller->Layers[index];
  if (s.State < 0) return;
  bool hold = s.Hold;
  // Hold lasts for one step. With d at 0 that step shows the exact start pose, sends no events and
  // tries no transitions.
  s.Hold = false;
  float d = hold ? 0 : seconds * Speed;
  const AnimatorState& state = def.States[s.State];
  // Taken before Advance moves the time, as Passes needs both ends of the step to see an exit time
  // being crossed.
  float prevNormalized = s.Time / state.CycleLength();
  Advance(state, s.Time, d);
  // While a fade runs both states advance and no new transition is tried, so a trigger set
  // meanwhile waits until the fade is over.
  if (s.Next >= 0) {
    Advance(def.States[s.Next], s.NextTime, d);
    // Fade time follows the animator's Speed but not the state's: at Speed 2 a 0.5 second fade
    // takes 0.25 seconds. The absolute value lets fades finish when playing backwards.
    s.Fade += std::fabs(d);
    if (s.Fade >= s.FadeDuration) {
      s.State = s.Next;
      s.Time = s.NextTime;
      s.Next = -1;
    }
  } else if (!hold) {
    TryTransitions(index, prevNormalized, s.Time / state.CycleLength());
  }
  float weight = index == 0 ? 1.0f : def.Weight;
  // The current state is applied first and the incoming one over it with a growing weight, so the
  // order matters. Next is set only with a positive FadeDuration, which keeps the division below
  // valid.
  Sample(def.States[s.State], s.Time, weight);
  if (s.Next >= 0)
    Sample(def.States[s.Next], s.NextTime, weight * math::Clamp01(s.Fade / s.FadeDuration));
}

void Animator::Advance(const AnimatorState& state, float& time, float seconds) {
  float from = time;
  time += seconds * state.Speed;
  // Receives the unwrapped time before and after the move, so events passed in a loop's wrap are
  // found; only Sample converts to clip-local time.
  if (state.Clip && !state.Clip->Events.empty()) CollectEvents(*state.Clip, from, time, _events);
}

void Animator::Sample(const AnimatorState& state, float time, float weight) {
  if (!state.Clip) return;
  const AnimationClip& clip = *state.Clip;
  // Normally finds the entry made by BindEveryClip; after Rebind it looks the targets up again.
  const auto& targets = _bindings.For(&clip, clip.Curves, GetObject(), [this] { return Label(); });
  SampleCurves(clip.Curves, targets, clip.LocalTime(time), weight);
}

bool Animator::TryTransitions(int index, float prevNormalized, float normalized) {
  Layer& s = _layers[index];
  const AnimatorLayer& def = _controller->Layers[index];
  const AnimatorState& from = def.States[s.State];
  // Any-state transitions take precedence over the state's own, and within each list the first
  // that passes wins. Skipping the current state as target stops a lasting condition from
  // restarting it again and again.
  for (const AnimatorTransition& t : def.AnyState)
    if ((t.ToIndex != s.State || t.CanTransitionToSelf) &&
        Passes(t, from, prevNormalized, normalized)) {
      Fire(s, t);
      return true;
    }
  for (const AnimatorTransition& t : from.Transitions)
    if (Passes(t, from, prevNormalized, normalized)) {
      Fire(s, t);
      return true;
    }
  return false;
}

bool Animator::Passes(const AnimatorTransition& t, const AnimatorState& from, float prevNormalized,
                      float normalized) const {
  if (t.ToIndex < 0) return false;
  for (const AnimatorCondition& c : t.Conditions) {
    // Prepare marks unusable conditions with -1; they fail here, before the index is used.
    if (c.ParameterIndex < 0) return false;
    const AnimatorParameter& def = _controller->Parameters[c.ParameterIndex];
    const Param& p = _params[c.ParameterIndex];
    if (!Compare(c.ModeKind, def, AsNumber(def, p.Float, p.Int, p.Bool), c.Threshold)) return false;
  }
  if (!t.HasExitTime && !t.Conditions.empty()) return true;
  // Below 1 on a looping state, the exit time comes round once per pass.
  if (from.Loops() && t.ExitTime < 1)
    return std::floor(normalized - t.ExitTime) > std::floor(prevNormalized - t.ExitTime);
  return normalized >= t.ExitTime;
}

void Animator::Fire(Layer& layer, const AnimatorTransition& t) {
  // Uses up every trigger the transition tested. The indexes are valid because Passes has already
  // rejected any -1.
  for (const AnimatorCondition& c : t.Conditions)
    if (_controller->Parameters[c.ParameterIndex].Kind == AnimatorParameterType::Trigger)
      _params[c.ParameterIndex].Bool = false;
  // Without a fade the switch happens within this step, and StepLayer then samples the new state
  // at time 0.
  if (t.Duration <= 0) {
    layer.State = t.ToIndex;
    layer.Time = 0;
    layer.Next = -1;
    return;
  }
  layer.Next = t.ToIndex;
  layer.NextTime = 0;
  layer.Fade = 0;
  layer.FadeDuration = t.Duration;
}

// [Section] Lifecycle

void Animator::OnEnable() {
  AnimationUpdater::Add(*this);
}

void Animator::OnDisable() {
  AnimationUpdater::Remove(*this);
  // Only the flag is cleared: the next EnsureReady runs Reset, and until then the getters answer
  // with the controller's defaults.
  if (!KeepStateOnDisable) _ready = false;
}

}  // namespace engine
