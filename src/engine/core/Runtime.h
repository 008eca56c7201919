#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// The frame loop and the owner of scenes and routines. One runtime exists at a time.
//
// A frame runs, in order: poll input; Start of behaviours that became live; Update; routines
// resumed by time or frame; LateUpdate; end-of-frame routines; render; deferred destruction;
// a requested scene load.
class Runtime {
 public:
  enum class Phase { PollInput, AfterUpdate, EndOfFrame, Render, FrameEnd, Count };

  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current() { return _current; }
  static Runtime& Get();

  const RuntimeOptions& Options() const { return _options; }
  SceneManager& Scenes() { return _scenes; }
  RoutineScheduler& Routines() { return *_routines; }

  // Device backends and services plug into the frame here; hooks run in registration order.
  int AddHook(Phase phase, std::function<void()> hook);
  void RemoveHook(int token);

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
  void ProcessDestruction();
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
  struct Hook {
    int Token;
    Phase When;
    std::function<void()> Fn;
  };
  // Stable addresses: a hook may add or remove hooks while it runs.
  std::vector<std::unique_ptr<Hook>> _hooks;
  int _runningHooks = 0;
  int _nextHook = 0;
  bool _quitRequested = false;
  bool _quitSent = false;
  std::int64_t _frames = 0;
  std::chrono::steady_clock::time_point _lastFrame;
  bool _clockStarted = false;
};

}  // namespace engine
