#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

Runtime::Runtime(RuntimeOptions options)
    : _options(options), _routines(std::make_unique<RoutineScheduler>()) {
  if (_current) Log::Error("A second runtime was created; the newest one is current");
  _current = this;
  Time::Reset();
  Random::InitState(options.Seed);
}

Runtime::~Runtime() {
  _scenes.UnloadAll();
  _routines->Clear();
  _hooks.clear();
  if (_current == this) _current = nullptr;
}

Runtime& Runtime::Get() {
  if (!_current) {
    Log::Error("No runtime exists; creating objects needs one");
    std::abort();
  }
  return *_current;
}

int Runtime::AddHook(Phase phase, std::function<void()> hook) {
  int token = ++_nextHook;
  _hooks.push_back(std::make_unique<Hook>(Hook{token, phase, std::move(hook)}));
  return token;
}

void Runtime::RemoveHook(int token) {
  for (auto& h : _hooks)
    if (h->Token == token) h->Token = 0;
  if (_runningHooks == 0)
    std::erase_if(_hooks, [](const std::unique_ptr<Hook>& h) { return h->Token == 0; });
}

void Runtime::RunHooks(Phase phase) {
  ++_runningHooks;
  for (size_t i = 0; i < _hooks.size(); ++i) {
    Hook& h = *_hooks[i];
    if (h.Token != 0 && h.When == phase) h.Fn();
  }
  if (--_runningHooks == 0)
    std::erase_if(_hooks, [](const std::unique_ptr<Hook>& h) { return h->Token == 0; });
}

void Runtime::Frame() {
  float delta = _options.SimulatedDelta;
  if (!_options.SimulatedClock) {
    auto now = std::chrono::steady_clock::now();
    delta = _clockStarted ? std::chrono::duration<float>(now - _lastFrame).count() : 0.0f;
    _lastFrame = now;
    _clockStarted = true;
    delta = std::clamp(delta, 0.0f, _options.MaxDelta);
  }
  Frame(delta);
}

void Runtime::Frame(float unscaledDelta) {
  Time::BeginFrame(unscaledDelta);
  ++_frames;
  RunHooks(Phase::PollInput);
  RunStarts();
  RunUpdates(false);
  _routines->ResumeAfterUpdate();
  RunHooks(Phase::AfterUpdate);
  RunUpdates(true);
  _routines->ResumeEndOfFrame();
  RunHooks(Phase::EndOfFrame);
  RunHooks(Phase::Render);
  ProcessDestruction();
  if (_scenes.HasPendingLoad()) {
    _scenes.ApplyPendingLoad();
    ProcessDestruction();
  }
  RunHooks(Phase::FrameEnd);
}

void Runtime::Run(std::int64_t maxFrames) {
  for (std::int64_t i = 0; !_quitRequested && (maxFrames < 0 || i < maxFrames); ++i) Frame();
}

void Runtime::Shutdown() {
  SendApplicationQuit();
  _scenes.UnloadAll();
  _routines->Clear();
}

void Runtime::RegisterLive(Behaviour& b) {
  b._updateSlot = static_cast<int>(_live.size());
  _live.push_back(&b);
  if (!b._started) _pendingStart.emplace_back(&b);
}

void Runtime::UnregisterLive(Behaviour& b) {
  if (b._updateSlot >= 0 && b._updateSlot < static_cast<int>(_live.size()) &&
      _live[b._updateSlot] == &b)
    _live[b._updateSlot] = nullptr;
  b._updateSlot = -1;
  _liveDirty = true;
  if (_iterating == 0) CompactLive();
}

void Runtime::CompactLive() {
  if (!_liveDirty) return;
  size_t out = 0;
  for (Behaviour* b : _live)
    if (b) {
      b->_updateSlot = static_cast<int>(out);
      _live[out++] = b;
    }
  _live.resize(out);
  _liveDirty = false;
}

void Runtime::QueueDestroy(Object& o) {
  _destroyObjects.emplace_back(&o);
}
void Runtime::QueueDestroy(Behaviour& b) {
  _destroyBehaviours.emplace_back(&b);
}

void Runtime::RunStarts() {
  // Start may make more behaviours live; they start in the same pass.
  while (!_pendingStart.empty()) {
    _startScratch.swap(_pendingStart);
    for (auto& ref : _startScratch) {
      Behaviour* b = ref.Get();
      if (b && b->_live && !b->_started) {
        b->_started = true;
        detail::Guarded(*b, "Start", [b] { b->Start(); });
      }
    }
    _startScratch.clear();
  }
}

void Runtime::RunUpdates(bool late) {
  ++_iterating;
  // Behaviours made live during this pass wait for their Start, so the count is fixed here.
  size_t count = _live.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = _live[i];
    if (!b || !b->_started) continue;
    if (late)
      detail::Guarded(*b, "LateUpdate", [b] { b->LateUpdate(); });
    else
      detail::Guarded(*b, "Update", [b] { b->Update(); });
  }
  --_iterating;
  if (_iterating == 0) CompactLive();
}

void Runtime::ProcessDestruction() {
  while (!_destroyObjects.empty() || !_destroyBehaviours.empty()) {
    std::vector<Ref<Behaviour>> behaviours = std::move(_destroyBehaviours);
    _destroyBehaviours.clear();
    for (auto& ref : behaviours)
      if (Behaviour* b = ref.Get()) {
        b->Teardown();
        b->GetObject().RemoveDestroyedComponents();
      }
    std::vector<Ref<Object>> objects = std::move(_destroyObjects);
    _destroyObjects.clear();
    for (auto& ref : objects)
      if (Object* o = ref.Get()) DestroyImmediate(o);
  }
}

template <class Fn>
void Runtime::Broadcast(Fn fn) {
  std::vector<Ref<Behaviour>> targets;
  targets.reserve(_live.size());
  for (Behaviour* b : _live)
    if (b) targets.emplace_back(b);
  for (auto& ref : targets)
    if (Behaviour* b = ref.Get(); b && b->_live) fn(*b);
}

void Runtime::SendApplicationPause(bool paused) {
  Broadcast([paused](Behaviour& b) {
    detail::Guarded(b, "OnApplicationPause", [&] { b.OnApplicationPause(paused); });
  });
}

void Runtime::SendApplicationFocus(bool focused) {
  Broadcast([focused](Behaviour& b) {
    detail::Guarded(b, "OnApplicationFocus", [&] { b.OnApplicationFocus(focused); });
  });
}

void Runtime::SendApplicationQuit() {
  if (_quitSent) return;
  _quitSent = true;
  Broadcast([](Behaviour& b) {
    detail::Guarded(b, "OnApplicationQuit", [&] { b.OnApplicationQuit(); });
  });
}

}  // namespace engine
