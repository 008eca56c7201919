#include "engine/anim/AnimationEvents.h"

#include <map>
#include <set>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Registry {
  std::map<std::string, std::vector<std::function<bool(Behaviour&, const AnimationEvent&)>>,
           std::less<>>
      Handlers;
  std::set<std::string, std::less<>> Reported;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void AnimationEvents::Add(const std::string& function, Handler handler) {
  TheRegistry().Handlers[function].push_back(std::move(handler));
}

bool AnimationEvents::Send(Object& object, const AnimationEvent& event) {
  Registry& registry = TheRegistry();
  bool handled = false;
  if (auto found = registry.Handlers.find(event.Function); found != registry.Handlers.end()) {
    // A snapshot: handlers may add or remove components. Events come every few frames, so
    // the outermost send reuses one buffer; a handler sending events itself gets its own.
    thread_local std::vector<Behaviour*> reused;
    thread_local bool reusedTaken = false;
    std::vector<Behaviour*> nested;
    const bool outermost = !reusedTaken;
    std::vector<Behaviour*>& snapshot = outermost ? reused : nested;
    reusedTaken = true;
    object.GetComponents(snapshot);
    for (Behaviour* component : snapshot)
      for (const auto& handler : found->second) handled |= handler(*component, event);
    if (outermost) reusedTaken = false;
  }
  if (!handled && registry.Reported.insert(event.Function).second)
    Log::Warning("Animation event '" + event.Function + "' on '" + object.Name() +
                 "' has no receiver");
  return handled;
}

void AnimationEvents::Clear() {
  TheRegistry().Handlers.clear();
  TheRegistry().Reported.clear();
}

}  // namespace engine
