/*
 * Connects method names authored in templates to C++ calls. Components register a type test and a
 * call under a name; a UIEvent resolves its authored names against that table when first invoked
 * and caches the results by position. Later invocations use the cache, then run the listeners
 * added in code.
 */
#include "ui/core/UIEvent.h"

#include <map>

#include "engine/core/Log.h"

namespace UICoreECS {

namespace {

struct Method {
  bool (*Fits)(const engine::Behaviour&);
  UIEventMethods::Call Run;
};

// The function-local static is built on first use, so registration does not depend on static
// initialisation order.
std::map<std::string, std::vector<Method>, std::less<>>& Methods() {
  static std::map<std::string, std::vector<Method>, std::less<>> methods;
  return methods;
}

}  // namespace

void UIEventMethods::Add(const std::string& name, bool (*fits)(const engine::Behaviour&),
                         Call call) {
  // Registering again (types registered twice) replaces the method.
  std::vector<Method>& methods = Methods()[name];
  // Each component type has its own type test, so an equal pointer means the same type and name;
  // other types sharing the name get their own entry.
  for (Method& m : methods)
    if (m.Fits == fits) {
      m.Run = std::move(call);
      return;
    }
  methods.push_back({fits, std::move(call)});
}

UIEventMethods::Call UIEventMethods::Find(const engine::Behaviour& target,
                                          const std::string& name) {
  auto it = Methods().find(name);
  if (it == Methods().end()) return {};
  // The first fitting entry wins, so a base class registered before its derived class takes the
  // call.
  for (const Method& m : it->second)
    if (m.Fits(target)) return m.Run;
  return {};
}

UIEvent& UIEvent::operator=(const UIEvent& other) {
  if (this != &other) {
    _calls = other._calls;
    // Clearing the cache forces a new lookup even when both events have equally many calls. This
    // event's own listeners stay.
    _resolved.clear();
  }
  return *this;
}

void UIEvent::Invoke() {
  if (_resolved.size() != _calls.size()) Resolve();
  for (size_t i = 0; i < _calls.size(); ++i)
    if (engine::Behaviour* target = _calls[i].Target.Get(); target && _resolved[i])
      _resolved[i](*target);
  _listeners.Invoke();
}

void UIEvent::Resolve() {
  _resolved.clear();
  for (const UIEventCall& call : _calls) {
    engine::Behaviour* target = call.Target.Get();
    UIEventMethods::Call found = target ? UIEventMethods::Find(*target, call.Method) : nullptr;
    if (target && !found)
      engine::Log::Error("UIEvent: no method \"" + call.Method + "\" can be called on '" +
                         target->GetObject().Name() + "'; the call is skipped");
    // An empty call is stored too, keeping indexes aligned with _calls and the sizes equal, so a
    // failed lookup is not repeated and logged on every Invoke.
    _resolved.push_back(std::move(found));
  }
}

}  // namespace UICoreECS
