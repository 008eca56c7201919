#include "engine/anim/AnimationEvents.h"

#include <deque>
#include <map>
#include <vector>

#include "engine/anim/AnimationUpdater.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Filled by type registration, like the type registry: the same for every runtime.
struct Registry {
  std::map<std::string, std::vector<std::function<bool(Behaviour&, const AnimationEvent&)>>,
           std::less<>>
      Handlers;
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
    // A snapshot: handlers may add or remove components, and may send events themselves.
    // Each nesting depth keeps its buffer (a deque keeps them in place), so events sent every
    // few frames allocate nothing once warm.
    thread_local std::deque<std::vector<Behaviour*>> snapshots;
    thread_local std::size_t depth = 0;
    struct Nesting {
      Nesting() { ++depth; }
      ~Nesting() { --depth; }
    } nesting;
    if (snapshots.size() < depth) snapshots.emplace_back();
    std::vector<Behaviour*>& snapshot = snapshots[depth - 1];
    object.GetComponents(snapshot);
    for (Behaviour* component : snapshot)
      for (const auto& handler : found->second) handled |= handler(*component, event);
  }
  if (!handled && AnimationUpdater::FirstUnanswered(event.Function))
    Log::Warning("Animation event '" + event.Function + "' on '" + object.Name() +
                 "' has no receiver");
  return handled;
}

void AnimationEvents::Clear() {
  TheRegistry().Handlers.clear();
}

}  // namespace engine
