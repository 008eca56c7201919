#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/CurveBindings.h"
#include "engine/core/Behaviour.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Where a layer's current state is. NormalizedTime counts passes (1.5: halfway through the
// second); Length is one pass in seconds at the state's speed.
struct AnimatorStateInfo {
  std::string_view Name;
  float NormalizedTime = 0;
  float Length = 0;
  float Speed = 1;
  bool Loop = false;
  bool IsName(std::string_view name) const { return Name == name; }
};

// Plays an AnimatorController on its object: parameters, states of each layer, transitions
// and the clips' poses. Animators advance once per frame after Update and the routines, before
// LateUpdate, on scaled time (or real time with UpdateMode UnscaledTime); a disabled animator
// stands still and, unless KeepStateOnDisable, starts over from its default states and
// parameter values when next used.
class Animator : public Behaviour {
 public:
  AnimatorUpdateMode UpdateMode = AnimatorUpdateMode::Normal;
  float Speed = 1;
  bool KeepStateOnDisable = false;

  template <class D>
  static void Describe(D& d) {
    d.Field("controller", &Animator::_controller);
    d.Field("updateMode", &Animator::UpdateMode);
    d.Field("speed", &Animator::Speed);
    d.Field("keepStateOnDisable", &Animator::KeepStateOnDisable);
  }

  const std::shared_ptr<AnimatorController>& Controller() const { return _controller; }
  void SetController(std::shared_ptr<AnimatorController> controller);

  // Parameters. Unknown names and wrong types are logged and ignored (getters give 0).
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  // A trigger stays set until a transition that tests it fires, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;  // Also reads triggers.
  bool HasParameter(std::string_view name) const;

  // Jumps to `stateName` at `normalizedTime` (1: its end) on `layer`, or on the first layer
  // that has such a state when layer is -1. The next update shows that pose without
  // advancing, then the state plays on from there.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  // Length in seconds of the clip the layer's current state plays (0 without one).
  float GetCurrentClipLength(int layer = 0) const;
  int LayerCount() const;
  int GetLayerIndex(std::string_view name) const;

  // Advances by `seconds` and applies the pose (the runtime calls this every frame).
  void Step(float seconds);
  // Forgets which objects the clips drive, to look them up again (after renaming or
  // restructuring the hierarchy).
  void Rebind() { _bindings.Clear(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    float Float = 0;
    int Int = 0;
    bool Bool = false;
  };
  struct Layer {
    int State = -1;
    float Time = 0;  // Seconds into the state, speed applied.
    int Next = -1;   // Cross-fade target, or -1.
    float NextTime = 0;
    float Fade = 0;
    float FadeDuration = 0;
    bool Hold = true;  // The next update shows the pose without advancing.
  };

  bool EnsureReady();
  void Reset();
  void BindEveryClip();
  Param* Find(std::string_view name, AnimatorParameterType type, const char* verb);
  const Param* Find(std::string_view name, AnimatorParameterType type) const;
  void StepLayer(int index, float seconds);
  bool TryTransitions(int index, float prevNormalized, float normalized);
  bool Passes(const AnimatorTransition& t, const AnimatorState& from, float prevNormalized,
              float normalized) const;
  void Fire(Layer& layer, const AnimatorTransition& t);
  void Advance(const AnimatorState& state, float& time, float seconds);
  void Sample(const AnimatorState& state, float time, float weight);
  std::string Label() const;

  std::shared_ptr<AnimatorController> _controller;
  std::vector<Param> _params;
  std::vector<Layer> _layers;
  CurveBindings _bindings;
  std::vector<const AnimationEvent*> _events;  // Reached this step; sent once it is done.
  bool _ready = false;
  bool _warnedNoController = false;
};

}  // namespace engine
