#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Scene.h"

namespace engine {

// A routine is a C++20 coroutine run by the runtime on a behaviour:
//
//   Routine Blink(Object& o) {
//     co_await WaitForSeconds(0.5f);
//     o.SetActive(false);
//   }
//   behaviour.StartRoutine(Blink(obj));
//
// It runs synchronously until its first wait. Waits on scaled time stand still at time scale 0.
class Routine {
 public:
  enum class WaitKind { None, Seconds, RealtimeSeconds, NextFrame, EndOfFrame, Until, Child };

  struct promise_type {
    WaitKind Wait = WaitKind::None;
    double Until = 0;
    std::int64_t Frame = 0;
    std::function<bool()> Condition;
    std::coroutine_handle<promise_type> Child;
    std::exception_ptr Error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { Error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  Handle Release() { return std::exchange(_handle, {}); }
  bool Valid() const { return static_cast<bool>(_handle); }

  // Awaiting a routine runs it as a nested step; the caller resumes when it finishes.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  void await_suspend(Handle caller) noexcept {
    caller.promise().Wait = WaitKind::Child;
    caller.promise().Child = Release();
  }
  void await_resume() const noexcept {}

 private:
  void Destroy() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

namespace detail {
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits the given seconds of scaled game time.
struct WaitForSeconds : detail::WaitBase {
  explicit WaitForSeconds(float s) : Seconds(s) {}
  float Seconds;
  void await_suspend(Routine::Handle h) const noexcept;
};

// Waits the given seconds of real time, regardless of the time scale.
struct WaitForSecondsRealtime : detail::WaitBase {
  explicit WaitForSecondsRealtime(float s) : Seconds(s) {}
  float Seconds;
  void await_suspend(Routine::Handle h) const noexcept;
};

struct NextFrame : detail::WaitBase {
  void await_suspend(Routine::Handle h) const noexcept;
};

struct EndOfFrame : detail::WaitBase {
  void await_suspend(Routine::Handle h) const noexcept;
};

struct WaitUntil {
  explicit WaitUntil(std::function<bool()> condition) : Condition(std::move(condition)) {}
  std::function<bool()> Condition;
  bool await_ready() const { return Condition(); }
  void await_suspend(Routine::Handle h) {
    h.promise().Wait = Routine::WaitKind::Until;
    h.promise().Condition = std::move(Condition);
  }
  void await_resume() const noexcept {}
};

inline WaitUntil WaitWhile(std::function<bool()> condition) {
  return WaitUntil([c = std::move(condition)] { return !c(); });
}

inline WaitUntil WaitFor(std::shared_ptr<AsyncOperation> op) {
  return WaitUntil([op = std::move(op)] { return !op || op->IsDone; });
}

}  // namespace engine
