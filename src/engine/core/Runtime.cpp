/*
 * Drives the frame: Frame walks a fixed order of hook phases, behaviour callbacks, routines,
 * destruction and scene loading, and Run repeats it until quit. Behaviours enter through
 * RegisterLive and wait in _pendingStart; RunStarts starts them, and RunUpdates then visits them
 * in _live. Removal during a pass only blanks a slot or zeroes a token, and the counters
 * _iterating and _runningHooks delay the clean-up until the outermost pass ends. Destruction is
 * queued as Refs, so a target that dies earlier is skipped.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/FrameProbe.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

Runtime::Runtime(RuntimeOptions options)
    : _options(options), _routines(std::make_unique<RoutineScheduler>()) {
  if (_current) Log::Error("A second runtime was created; the newest one is current");
  _current = this;
  Add<TimeState>();
  Add<RandomSource>(options.Seed);
  Add<ScreenState>();
  KeepBehaviourRoom();
}

// Scenes go first, while modules and _current can still serve teardown callbacks. Modules then go
// from the highest slot down, so one being destroyed can still reach those in lower slots.
Runtime::~Runtime() {
  _scenes.UnloadAll();
  _routines->Clear();
  for (std::size_t i = _modules.size(); i-- > 0;) _modules[i].reset();
  _hooks.clear();
  _addedHooks.clear();
  if (_current == this) _current = nullptr;
}

void Runtime::NoRuntime() {
  Log::Error("No runtime exists; creating objects and using engine services needs one");
  std::abort();
}

void Runtime::MissingModule(ModuleId id) {
  Log::Error("The runtime has no " + std::string(ModuleName(id)) +
             " module; the host adds it before using it");
  std::abort();
}

void Runtime::Install(ModuleId id, std::unique_ptr<engine::Module> module) {
  const auto slot = static_cast<std::size_t>(id);
  if (_modules[slot]) {
    Log::Error("The runtime already has a " + std::string(ModuleName(id)) + " module");
    assert(!"a module slot holds one module");
    return;
  }
  for (std::size_t later = slot + 1; !_replacing && later < _modules.size(); ++later)
    if (_modules[later]) {
      Log::Error("Module " + std::string(ModuleName(id)) + " was added after " +
                 std::string(ModuleName(static_cast<ModuleId>(later))) +
                 "; modules go in in table order");
      assert(!"modules go in in table order");
      break;
    }
  _modules[slot] = std::move(module);
}

void Runtime::Uninstall(ModuleId id) {
  _modules[static_cast<std::size_t>(id)].reset();
}

int Runtime::AddHook(Phase phase, HookOrder order, std::function<void()> hook) {
  int token = ++_nextHook;
  _addedHooks.push_back(std::make_unique<Hook>(Hook{token, phase, order, std::move(hook)}));
  if (_runningHooks == 0) MergeAddedHooks();
  return token;
}

// Each added hook goes before the first one that sorts after it, so hooks of equal phase and order
// keep the order of adding. With (PollInput, InputDevices) and (AfterUpdate, Tweens) present,
// (PollInput, Host) lands between them.
void Runtime::MergeAddedHooks() {
  for (auto& added : _addedHooks) {
    auto before = std::find_if(_hooks.begin(), _hooks.end(), [&](const std::unique_ptr<Hook>& h) {
      return h->When > added->When || (h->When == added->When && h->Order > added->Order);
    });
    _hooks.insert(before, std::move(added));
  }
  _addedHooks.clear();
}

// Tokens start at 1, so 0 marks a removed hook. While hooks run the entry stays in place, because
// erasing it would shift the indexes RunHooks uses and could destroy the function being executed.
void Runtime::RemoveHook(int token) {
  for (auto& h : _hooks)
    if (h->Token == token) h->Token = 0;
  std::erase_if(_addedHooks, [token](const std::unique_ptr<Hook>& h) { return h->Token == token; });
  if (_runningHooks == 0)
    std::erase_if(_hooks, [](const std::unique_ptr<Hook>& h) { return h->Token == 0; });
}

std::vector<Runtime::HookInfo> Runtime::Hooks() const {
  std::vector<HookInfo> hooks;
  for (const auto& h : _hooks)
    if (h->Token != 0) hooks.push_back({h->When, h->Order});
  return hooks;
}

void Runtime::RunHooks(Phase phase) {
  ++_runningHooks;
  for (size_t i = 0; i < _hooks.size(); ++i) {
    Hook& h = *_hooks[i];
    if (h.Token != 0 && h.When == phase) h.Fn();
  }
  if (--_runningHooks == 0) {
    std::erase_if(_hooks, [](const std::unique_ptr<Hook>& h) { return h->Token == 0; });
    MergeAddedHooks();
  }
}

void Runtime::Frame() {
  float delta = _options.SimulatedDelta;
  if (!_options.SimulatedClock) {
    WaitForNextFrame();
    auto now = std::chrono::steady_clock::now();
    // The first real-clock frame has no earlier time to measure from, so its delta is 0.
    delta = _clockStarted ? std::chrono::duration<float>(now - _lastFrame).count() : 0.0f;
    _lastFrame = now;
    _clockStarted = true;
    delta = std::clamp(delta, 0.0f, _options.MaxDelta);
  }
  Frame(delta);
}

// The schedule keeps its beat across frames; a frame that ran late by more than a period
// starts a new beat rather than being followed by a burst of unpaced ones.
void Runtime::WaitForNextFrame() {
  using Clock = std::chrono::steady_clock;
  const int fps = Module<TimeState>().TargetFrameRate;
  const Clock::time_point now = Clock::now();
  if (fps <= 0 || !_clockStarted) {
    _nextFrame = now;
    return;
  }
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  _nextFrame += period;
  // At 50 fps the period is 20 ms. If the beat falls at 120 ms and now is 130, the beat stays and
  // the next is due at 140; if now is 150, the lag of 30 ms exceeds the period and the beat
  // restarts at 150.
  if (_nextFrame <= now) {
    if (now - _nextFrame > period) _nextFrame = now;
    return;
  }
  FrameProbe probe(ProbePoint::FrameWait);
  std::this_thread::sleep_until(_nextFrame);
}

void Runtime::Frame(float unscaledDelta) {
  Module<TimeState>().BeginFrame(unscaledDelta);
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
  // Runs before the load, so objects queued this frame go before the old scene is torn down. The
  // second call drains what teardown callbacks or the loader queued.
  ProcessDestruction();
  if (_scenes.HasPendingLoad()) {
    _scenes.ApplyPendingLoad();
    ProcessDestruction();
    KeepBehaviourRoom();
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

// Objects switched on in play (a panel, a pooled effect, the ad network's banner) join the
// live list without memory while it has room; loads make the room.
void Runtime::KeepBehaviourRoom() {
  constexpr std::size_t kRoom = 256;
  // With 300 live in a capacity of 400, only 100 places are free, so room for at least 812 is
  // reserved.
  if (_live.capacity() - _live.size() < kRoom) _live.reserve(_live.size() + 2 * kRoom);
  for (auto* list : {&_pendingStart, &_startScratch})
    if (list->capacity() < kRoom) list->reserve(kRoom);
}

void Runtime::RegisterLive(Behaviour& b) {
  b._updateSlot = static_cast<int>(_live.size());
  _live.push_back(&b);
  if (!b._started) _pendingStart.emplace_back(&b);
}

// Nulls the slot instead of erasing it, which keeps indexes valid for a pass in progress. The slot
// must still hold this behaviour, so a stale or -1 slot clears nobody else's entry.
void Runtime::UnregisterLive(Behaviour& b) {
  if (b._updateSlot >= 0 && b._updateSlot < static_cast<int>(_live.size()) &&
      _live[b._updateSlot] == &b)
    _live[b._updateSlot] = nullptr;
  b._updateSlot = -1;
  _liveDirty = true;
  if (_iterating == 0) CompactLive();
}

// Closes gaps in order and rewrites the slots: [A, null, C] becomes [A, C], and C's slot goes from
// 2 to 1. Call it only while _iterating is 0, since it moves entries.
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
    // Swapping gives Start callbacks an empty list to append to while this batch is walked, and
    // both buffers keep their memory.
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

// Both queues are moved out before they are walked, since teardown callbacks may queue more; the
// loop ends when both stay empty. Behaviours go before objects within a round.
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

// Works on a snapshot of Refs, because a callback may destroy behaviours or make new ones live.
// Targets that died or stopped being live are skipped, and ones added during the call are not
// reached.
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
  // Set before sending, so a callback that calls Shutdown does not send the event again.
  _quitSent = true;
  Broadcast([](Behaviour& b) {
    detail::Guarded(b, "OnApplicationQuit", [&] { b.OnApplicationQuit(); });
  });
}

}  // namespace engine
