#pragma once

#include <exception>

namespace engine {

class Behaviour;

namespace detail {

void ReportCallbackError(const Behaviour& behaviour, const char* callback);

// Runs one lifecycle callback. Like the phone engine, an exception escaping a behaviour's
// callback is logged with the behaviour and the callback, and the frame goes on.
template <class Fn>
void Guarded(const Behaviour& behaviour, const char* callback, Fn&& fn) {
  try {
    fn();
  } catch (...) {
    ReportCallbackError(behaviour, callback);
  }
}

}  // namespace detail
}  // namespace engine
