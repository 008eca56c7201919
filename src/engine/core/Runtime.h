#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Module.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class Behaviour;
class RoutineScheduler;

struct RuntimeOptions {
  // Headless runs use a simulated clock with a fixed frame delta, so they repeat exactly.
  bool SimulatedClock = true;
  float SimulatedDelta = 1.0f / 60.0f;
  // Longest frame a real clock reports, so a stall does not launch physics into orbit.
  float MaxDelta = 0.1f;
  std::uint32_t Seed = 1;
};

namespace detail {
// The arguments are one module already built: Add takes it as it is.
template <class T, class... Args>
concept BuiltModule = sizeof...(Args) == 1 &&
                      (std::is_convertible_v<Args, std::unique_ptr<T>> && ...);
}  // namespace detail

// Where a hook runs among the hooks of its phase, whatever order they were added in; hooks of
// one place run in the order added.
enum class HookOrder : std::uint8_t {
  InputDevices,     // PollInput: the frame's device events become Input's state.
  AssetCompletion,  // PollInput: finished background loads are built.
  PhysicsStep,      // PollInput: fixed steps catch up with the clock.
  UiRouting,        // AfterUpdate: the pointer reaches UI elements, on what Update left.
  Tweens,           // AfterUpdate
  Animation,        // AfterUpdate: animators, then timelines.
  UiDrawing,        // EndOfFrame: canvases laid out and turned into quads.
  Drawing,          // Render: the device draws the frame.
  Host,             // Any phase: the game's and tools' own hooks, after the engine's.
};

// The frame loop and the owner of scenes, routines and modules (every engine service and
// device, see ModuleId). One runtime exists at a time; the engine's static APIs (Time,
// Physics, AssetDatabase, ...) forward to the current runtime's modules.
//
// A frame runs, in order: poll input; Start of behaviours that became live; Update; routines
// resumed by time or frame; LateUpdate; end-of-frame routines; render; deferred destruction;
// a requested scene load.
class Runtime {
 public:
  enum class Phase { PollInput, AfterUpdate, EndOfFrame, Render, FrameEnd, Count };
  struct HookInfo {
    Phase When;
    HookOrder Order;
    bool operator==(const HookInfo&) const = default;
  };

  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current() { return _current; }
  // The current runtime; logs and aborts when there is none.
  static Runtime& Get() {
    if (!_current) NoRuntime();
    return *_current;
  }

  const RuntimeOptions& Options() const { return _options; }
  SceneManager& Scenes() { return _scenes; }
  RoutineScheduler& Routines() { return *_routines; }

  // Adds a module, built with this runtime first among its arguments when it takes one.
  // Modules go in in table order (ModuleId); a slot holds one module.
  template <class T, class... Args>
  T& Add(Args&&... args) requires(!detail::BuiltModule<T, Args...>) {
    if constexpr (std::is_constructible_v<T, Runtime&, Args...>)
      return Add(std::make_unique<T>(*this, std::forward<Args>(args)...));
    else
      return Add(std::make_unique<T>(std::forward<Args>(args)...));
  }
  // Adds a module built elsewhere (a device that may fail to open).
  template <class T>
  T& Add(std::unique_ptr<T> module) {
    T& added = *module;
    Install(T::Id, std::move(module));
    return added;
  }
  template <class T>
  void Remove() {
    Uninstall(T::Id);
  }
  // Takes T's module out and puts a new one in its slot (a store reopened, a device swapped),
  // whatever the modules after it.
  template <class T, class... Args>
  T& Replace(Args&&... args) {
    Uninstall(T::Id);
    _replacing = true;
    T& added = Add<T>(std::forward<Args>(args)...);
    _replacing = false;
    return added;
  }
  // The module of T's slot, or null. T is the type that declares the slot.
  template <class T>
  T* Find() const {
    return static_cast<T*>(_modules[static_cast<std::size_t>(T::Id)].get());
  }
  // The module of T's slot; logs and aborts when the host did not add one.
  template <class T>
  T& Module() const {
    T* module = Find<T>();
    if (!module) MissingModule(T::Id);
    return *module;
  }
  // The module of T's slot in the current runtime (see Get and Module).
  template <class T>
  static T& Current() {
    return Get().Module<T>();
  }

  // Device backends and services plug into the frame here; hooks of a phase run by their
  // order, then in the order added. A hook added while hooks run joins from the next phase.
  int AddHook(Phase phase, HookOrder order, std::function<void()> hook);
  int AddHook(Phase phase, std::function<void()> hook) {
    return AddHook(phase, HookOrder::Host, std::move(hook));
  }
  void RemoveHook(int token);
  // Every hook in the order the frame runs them.
  std::vector<HookInfo> Hooks() const;

  // On the real clock, first waits for the target frame rate's next frame (Time), whether or
  // not the display paces swaps: a display faster than the target, or one that offers no
  // vsync, would otherwise run the loop flat out.
  void Frame();
  void Frame(float unscaledDelta);
  // Runs frames until quit is requested (or `maxFrames` frames when it is not negative).
  void Run(std::int64_t maxFrames = -1);

  void RequestQuit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }
  // Sends the quit event once and tears every scene down.
  void Shutdown();

  // Application events from the platform, delivered to every live behaviour.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  std::int64_t FrameCount() const { return _frames; }

 private:
  friend class Behaviour;
  friend class Object;
  friend void Destroy(Object*);
  friend void Destroy(Behaviour*);

  void RegisterLive(Behaviour& b);
  void UnregisterLive(Behaviour& b);
  void QueueDestroy(Object& o);
  void QueueDestroy(Behaviour& b);
  void RunStarts();
  void RunUpdates(bool late);
  void CompactLive();
  void RunHooks(Phase phase);
  void WaitForNextFrame();
  void MergeAddedHooks();
  void ProcessDestruction();
  void Install(ModuleId id, std::unique_ptr<engine::Module> module);
  void Uninstall(ModuleId id);
  void KeepBehaviourRoom();
  [[noreturn]] static void NoRuntime();
  [[noreturn]] static void MissingModule(ModuleId id);
  template <class Fn>
  void Broadcast(Fn fn);

  static inline Runtime* _current = nullptr;

  RuntimeOptions _options;
  SceneManager _scenes;
  std::unique_ptr<RoutineScheduler> _routines;
  std::vector<Behaviour*> _live;
  std::vector<Ref<Behaviour>> _pendingStart;
  std::vector<Ref<Behaviour>> _startScratch;
  bool _liveDirty = false;
  int _iterating = 0;
  std::vector<Ref<Object>> _destroyObjects;
  std::vector<Ref<Behaviour>> _destroyBehaviours;
  std::array<std::unique_ptr<engine::Module>, static_cast<std::size_t>(ModuleId::Count)> _modules;
  struct Hook {
    int Token;
    Phase When;
    HookOrder Order;
    std::function<void()> Fn;
  };
  // Sorted by phase and order. Stable addresses: a hook may add or remove hooks while it runs.
  std::vector<std::unique_ptr<Hook>> _hooks;
  std::vector<std::unique_ptr<Hook>> _addedHooks;
  int _runningHooks = 0;
  int _nextHook = 0;
  bool _replacing = false;
  bool _quitRequested = false;
  bool _quitSent = false;
  std::int64_t _frames = 0;
  std::chrono::steady_clock::time_point _lastFrame;
  std::chrono::steady_clock::time_point _nextFrame;
  bool _clockStarted = false;
};

}  // namespace engine
