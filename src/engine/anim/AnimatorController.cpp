/*
 * Turns the text of a loaded controller into the indexes and enum values an Animator works with
 * while playing. Prepare walks parameters, layers, states and transitions in turn, using the Find
 * functions to resolve names and the parsers for types and modes. What can't be resolved is logged
 * with its place; a bad link gets index -1, which the Animator tests before using it. After names
 * or lists change, Prepare has to run again, because the stored indexes are positions in those
 * lists.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Matches the exact lower-case words. An unknown word leaves `out` alone, so a parameter's Kind
// keeps its initial Bool.
bool ParseType(const std::string& text, AnimatorParameterType& out) {
  if (text == "float")
    out = AnimatorParameterType::Float;
  else if (text == "int")
    out = AnimatorParameterType::Int;
  else if (text == "bool")
    out = AnimatorParameterType::Bool;
  else if (text == "trigger")
    out = AnimatorParameterType::Trigger;
  else
    return false;
  return true;
}

bool ParseMode(const std::string& text, ConditionMode& out) {
  if (text == "if")
    out = ConditionMode::If;
  else if (text == "ifNot")
    out = ConditionMode::IfNot;
  else if (text == "greater")
    out = ConditionMode::Greater;
  else if (text == "less")
    out = ConditionMode::Less;
  else if (text == "equals")
    out = ConditionMode::Equals;
  else if (text == "notEqual")
    out = ConditionMode::NotEqual;
  else
    return false;
  return true;
}

}  // namespace

float AnimatorState::CycleLength() const {
  float length = Clip ? Clip->GetLength() : 0;
  // Callers divide by this to get normalised time, so it must never be zero.
  return length > 0 ? length : 1.0f;
}

// With duplicate names the first state wins, so later ones can't be reached by name.
int AnimatorLayer::FindState(std::string_view name) const {
  for (size_t i = 0; i < States.size(); ++i)
    if (States[i].Name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < Parameters.size(); ++i)
    if (Parameters[i].Name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
  for (size_t i = 0; i < Layers.size(); ++i)
    if (Layers[i].Name == name) return static_cast<int>(i);
  return -1;
}

void AnimatorController::Prepare() {
  const std::string label = AssetLabel(*this, "animator controller");
  for (size_t i = 0; i < Parameters.size(); ++i)
    if (!ParseType(Parameters[i].Type, Parameters[i].Kind))
      Log::Warning(label + " at /parameters/" + std::to_string(i) + "/type: unknown type '" +
                   Parameters[i].Type + "', expected float, int, bool or trigger; using bool");
  // Emptied first so that a repeated call doesn't keep clips that are no longer used.
  _clips.clear();
  for (size_t l = 0; l < Layers.size(); ++l) {
    AnimatorLayer& layer = Layers[l];
    std::string where = label + " at /layers/" + std::to_string(l);
    // -1 remains only for a layer without states. An empty name picks state 0 silently, while a
    // name that isn't found picks it with a warning.
    layer.DefaultIndex = layer.DefaultState.empty() ? (layer.States.empty() ? -1 : 0)
                                                    : layer.FindState(layer.DefaultState);
    if (layer.DefaultIndex < 0 && !layer.States.empty()) {
      Log::Warning(where + "/defaultState: no state '" + layer.DefaultState +
                   "'; using the first state");
      layer.DefaultIndex = 0;
    }
    PrepareTransitions(layer.AnyState, layer, where + "/anyState");
    for (size_t s = 0; s < layer.States.size(); ++s) {
      AnimatorState& state = layer.States[s];
      if (state.Clip) {
        // Several states or controllers may share one clip, so it may be prepared already.
        if (!state.Clip->Prepared()) state.Clip->Prepare();
        // Compares pointers, so two separate clips with equal content are both listed.
        if (std::find(_clips.begin(), _clips.end(), state.Clip) == _clips.end())
          _clips.push_back(state.Clip);
      }
      PrepareTransitions(state.Transitions, layer,
                         where + "/states/" + std::to_string(s) + "/transitions");
    }
  }
  _prepared = true;
}

void AnimatorController::PrepareTransitions(std::vector<AnimatorTransition>& list,
                                            const AnimatorLayer& layer, const std::string& where) {
  for (size_t t = 0; t < list.size(); ++t) {
    AnimatorTransition& transition = list[t];
    std::string at = where + "/" + std::to_string(t);
    // Looks only in the transition's own layer; a state of the same name elsewhere is not a
    // target.
    transition.ToIndex = layer.FindState(transition.To);
    if (transition.ToIndex < 0)
      Log::Warning(at + "/to: no state '" + transition.To + "'; the transition never fires");
    for (size_t c = 0; c < transition.Conditions.size(); ++c) {
      AnimatorCondition& condition = transition.Conditions[c];
      condition.ParameterIndex = FindParameter(condition.Parameter);
      bool modeKnown = ParseMode(condition.Mode, condition.ModeKind);
      if (condition.ParameterIndex < 0 || !modeKnown) {
        // An unknown mode also clears a parameter index that was found. That single -1 is all
        // Passes checks, and without it the condition would run with whatever ModeKind held
        // before.
        condition.ParameterIndex = -1;
        Log::Warning(at + "/conditions/" + std::to_string(c) + ": " +
                     (modeKnown ? "no parameter '" + condition.Parameter + "'"
                                : "unknown mode '" + condition.Mode + "'") +
                     "; the condition never holds");
      }
    }
  }
}

}  // namespace engine
