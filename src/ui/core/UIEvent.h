#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace UICoreECS {

// Component methods that templates may bind to a UIEvent, by name. Each UI module registers
// the methods of its components once, with its types.
class UIEventMethods {
 public:
  using Call = std::function<void(engine::Behaviour&)>;

  template <class T>
  static void Register(const std::string& name, void (T::*method)()) {
    Add(
        name, [](const engine::Behaviour& b) { return dynamic_cast<const T*>(&b) != nullptr; },
        [method](engine::Behaviour& b) { (static_cast<T&>(b).*method)(); });
  }

  // The method of that name registered for the target's type (or a base of it); empty if none.
  static Call Find(const engine::Behaviour& target, const std::string& name);

 private:
  static void Add(const std::string& name, bool (*fits)(const engine::Behaviour&), Call call);
};

// One authored callback: a method of a component, by its registered name.
struct UIEventCall {
  engine::Ref<engine::Behaviour> Target;
  std::string Method;

  template <class D>
  static void Describe(D& d) {
    d.Field("target", &UIEventCall::Target);
    d.Field("method", &UIEventCall::Method);
  }
};

// An event whose callbacks are set on a template, plus listeners added in code. Invoking runs
// the authored calls in order, then the listeners. Copies (Instantiate) take only the authored
// calls: listeners belong to the instance they were added to.
class UIEvent {
 public:
  UIEvent() = default;
  UIEvent(const UIEvent& other) : _calls(other._calls) {}
  UIEvent& operator=(const UIEvent& other);

  template <class D>
  static void Describe(D& d) {
    d.Field("calls", &UIEvent::_calls);
  }

  std::vector<UIEventCall>& Calls() { return _calls; }
  int AddListener(std::function<void()> listener) {
    return _listeners.Subscribe(std::move(listener));
  }
  void RemoveListener(int token) { _listeners.Unsubscribe(token); }
  void Invoke();

 private:
  // Method names are looked up on the first invocation (and again if calls were added).
  void Resolve();

  std::vector<UIEventCall> _calls;
  std::vector<UIEventMethods::Call> _resolved;
  engine::Event<> _listeners;
};

}  // namespace UICoreECS
