#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace props {

enum class EventActionKind {
  Call = 0,       // Sends `function` to the target's behaviours, as a clip event would.
  SetActive = 1,  // Activates (boolParameter) or deactivates the target.
  Destroy = 2,    // Destroys the target.
};

// One authored reaction of a prop: what to do to which object.
struct EventAction {
  engine::Ref<engine::Object> target;
  EventActionKind action = EventActionKind::Call;
  std::string function;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
  bool boolParameter = false;

  template <class D>
  static void Describe(D& d) {
    d.Field("target", &EventAction::target);
    d.Field("action", &EventAction::action);
    d.Field("function", &EventAction::function);
    d.Field("intParameter", &EventAction::intParameter);
    d.Field("floatParameter", &EventAction::floatParameter);
    d.Field("stringParameter", &EventAction::stringParameter);
    d.Field("boolParameter", &EventAction::boolParameter);
  }

  // `owner` names the object in the log line when the target is gone.
  void Invoke(const engine::Object& owner) const;
};

// Runs every action in order.
void InvokeAll(const std::vector<EventAction>& actions, const engine::Object& owner);

}  // namespace props
