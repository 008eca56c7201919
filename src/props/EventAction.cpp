/*
 * Carries out authored actions on their target objects. InvokeAll runs a copied list in order, and
 * Invoke logs and skips an action whose target is gone, so the actions after it still run.
 */
#include "props/EventAction.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/core/Log.h"

namespace props {

void EventAction::Invoke(const engine::Object& owner) const {
  engine::Object* object = target.Get();
  if (!object) {
    engine::Log::Warning("Event action on '" + owner.Name() + "' has no target");
    return;
  }
  switch (action) {
    case EventActionKind::SetActive:
      object->SetActive(boolParameter);
      return;
    case EventActionKind::Destroy:
      engine::Destroy(object);
      return;
    // boolParameter is not part of the event, so a handler that needs a flag has to read another
    // parameter, as the one for Rotator's Toggle does with the int.
    case EventActionKind::Call: {
      engine::AnimationEvent event;
      event.Function = function;
      event.IntParameter = intParameter;
      event.FloatParameter = floatParameter;
      event.StringParameter = stringParameter;
      engine::AnimationEvents::Send(*object, event);
      return;
    }
  }
  // Reached only when action holds a value outside the enum, such as 3, since each case returns.
  engine::Log::Warning("Event action on '" + owner.Name() + "' has unknown kind " +
                       std::to_string(static_cast<int>(action)));
}

void InvokeAll(const std::vector<EventAction>& actions, const engine::Object& owner) {
  // A copy: an action may destroy or reconfigure the prop that owns the list.
  const std::vector<EventAction> snapshot = actions;  // NOLINT(performance-unnecessary-copy-*)
  for (const EventAction& a : snapshot) a.Invoke(owner);
}

}  // namespace props
