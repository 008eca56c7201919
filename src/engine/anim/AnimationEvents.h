#pragma once

#include <functional>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Delivers clip events to the behaviours of the animated object by function name, so content
// can call a method of a component that sits next to its animator. Behaviour types say which
// event names they answer, once, from their module's type registration:
//
//   AnimationEvents::Register<EventRedirector>(
//       "Event", [](EventRedirector& r, const AnimationEvent& e) { r.Event(e.IntParameter); });
class AnimationEvents {
 public:
  template <class T, class F>
  static void Register(const std::string& function, F handler) {
    Add(function, [handler = std::move(handler)](Behaviour& b, const AnimationEvent& e) {
      T* t = dynamic_cast<T*>(&b);
      if (t) handler(*t, e);
      return t != nullptr;
    });
  }

  // Calls every handler of `event.Function` on every behaviour of `object` that has one.
  // Returns whether any did; an event nobody answers is logged once per function name.
  static bool Send(Object& object, const AnimationEvent& event);
  static void Clear();

 private:
  using Handler = std::function<bool(Behaviour&, const AnimationEvent&)>;
  static void Add(const std::string& function, Handler handler);
};

}  // namespace engine
