#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Asset.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// JSON: { "name": "State", "type": "int", "default": -1 }; types float, int, bool, trigger.
struct AnimatorParameter {
  std::string Name;
  std::string Type = "bool";
  float Default = 0;

  AnimatorParameterType Kind = AnimatorParameterType::Bool;  // Set by Prepare.

  template <class D>
  static void Describe(D& d) {
    d.Field("name", &AnimatorParameter::Name);
    d.Field("type", &AnimatorParameter::Type);
    d.Field("default", &AnimatorParameter::Default);
  }
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// JSON modes: "if" / "ifNot" (bools and triggers), "greater", "less", "equals", "notEqual".
struct AnimatorCondition {
  std::string Parameter;
  std::string Mode = "if";
  float Threshold = 0;

  int ParameterIndex = -1;  // Set by Prepare; -1 never holds.
  ConditionMode ModeKind = ConditionMode::If;

  template <class D>
  static void Describe(D& d) {
    d.Field("parameter", &AnimatorCondition::Parameter);
    d.Field("mode", &AnimatorCondition::Mode);
    d.Field("threshold", &AnimatorCondition::Threshold);
  }
};

// A move to state `to` once every condition holds (and, with an exit time, once the state's
// normalised time reaches `exitTime`; a transition without conditions always waits for it).
// `duration` seconds of cross-fade; 0 switches at once.
struct AnimatorTransition {
  std::string To;
  std::vector<AnimatorCondition> Conditions;
  bool HasExitTime = false;
  float ExitTime = 1;
  float Duration = 0;
  bool CanTransitionToSelf = false;  // Any-state transitions only.

  int ToIndex = -1;  // Set by Prepare; -1 never fires.

  template <class D>
  static void Describe(D& d) {
    d.Field("to", &AnimatorTransition::To);
    d.Field("conditions", &AnimatorTransition::Conditions);
    d.Field("hasExitTime", &AnimatorTransition::HasExitTime);
    d.Field("exitTime", &AnimatorTransition::ExitTime);
    d.Field("duration", &AnimatorTransition::Duration).Range(0, 3600);
    d.Field("canTransitionToSelf", &AnimatorTransition::CanTransitionToSelf);
  }
};

struct AnimatorState {
  std::string Name;
  std::shared_ptr<AnimationClip> Clip;  // May be empty: the state then only keeps time.
  float Speed = 1;
  std::vector<AnimatorTransition> Transitions;

  template <class D>
  static void Describe(D& d) {
    d.Field("name", &AnimatorState::Name);
    d.Field("clip", &AnimatorState::Clip);
    d.Field("speed", &AnimatorState::Speed);
    d.Field("transitions", &AnimatorState::Transitions);
  }

  // Seconds of one pass at speed 1: the clip's length, or 1 without a clip or length.
  float CycleLength() const;
  bool Loops() const { return Clip && Clip->Loop; }
};

// States of one layer; later layers override earlier ones where they animate the same
// properties, blended by their weight (the first layer always counts fully).
struct AnimatorLayer {
  std::string Name = "Base Layer";
  std::string DefaultState;  // Empty: the first state.
  float Weight = 1;
  std::vector<AnimatorState> States;
  std::vector<AnimatorTransition> AnyState;

  int DefaultIndex = -1;  // Set by Prepare.

  template <class D>
  static void Describe(D& d) {
    d.Field("name", &AnimatorLayer::Name);
    d.Field("defaultState", &AnimatorLayer::DefaultState);
    d.Field("weight", &AnimatorLayer::Weight);
    d.Field("states", &AnimatorLayer::States);
    d.Field("anyState", &AnimatorLayer::AnyState);
  }

  int FindState(std::string_view name) const;
};

// Parameters, layers, states and transitions an Animator runs ("kind": "animator" files).
class AnimatorController : public Asset {
 public:
  std::vector<AnimatorParameter> Parameters;
  std::vector<AnimatorLayer> Layers;

  template <class D>
  static void Describe(D& d) {
    d.Field("parameters", &AnimatorController::Parameters);
    d.Field("layers", &AnimatorController::Layers);
  }

  void OnLoaded() override { Prepare(); }
  // Resolves names (states, parameters, modes) to indexes; controllers built in code call it
  // once filled (an Animator does so on first use). Each problem gives one log line naming
  // the place, and the broken part is left inert.
  void Prepare();
  bool Prepared() const { return _prepared; }

  int FindParameter(std::string_view name) const;
  int FindLayer(std::string_view name) const;
  // Every clip its states play, each once, in the order they first appear.
  const std::vector<std::shared_ptr<AnimationClip>>& AnimationClips() const { return _clips; }

 private:
  void PrepareTransitions(std::vector<AnimatorTransition>& list, const AnimatorLayer& layer,
                          const std::string& where);

  std::vector<std::shared_ptr<AnimationClip>> _clips;
  bool _prepared = false;
};

}  // namespace engine
