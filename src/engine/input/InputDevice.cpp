/*
 * Gathers each frame's events from the backends, routes them to Input or the runtime, and can
 * record them as a script that ScriptedInputBackend plays back. Script positions use a fixed
 * reference size: Record converts from screen pixels to it and playback converts to the current
 * screen, so a recording can be replayed at another resolution.
 */
#include "engine/input/InputDevice.h"

#include "engine/core/Behaviour.h"  // Runtime.h needs it complete.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputScript.h"

namespace engine {
namespace {

bool HasPosition(InputEventType t) {
  return t == InputEventType::PointerDown || t == InputEventType::PointerMove ||
         t == InputEventType::PointerUp || t == InputEventType::TouchDown ||
         t == InputEventType::TouchMove || t == InputEventType::TouchUp;
}

// Each axis scales on its own, so a point halfway across the screen stays halfway across at any
// aspect ratio.
Vec2 ScreenToReference() {
  return {ScriptReferenceWidth / static_cast<float>(Screen::Width()),
          ScriptReferenceHeight / static_cast<float>(Screen::Height())};
}

}  // namespace

InputDevice::InputDevice(Runtime& runtime) : _runtime(runtime) {
  _hook = runtime.AddHook(Runtime::Phase::PollInput, HookOrder::InputDevices, [this] { Poll(); });
}

InputDevice::~InputDevice() {
  // The hook's lambda captures this, so it must not outlive the device.
  _runtime.RemoveHook(_hook);
  StopRecording();
}

IInputBackend& InputDevice::AddBackend(std::unique_ptr<IInputBackend> backend) {
  _backends.push_back(std::move(backend));
  return *_backends.back();
}

bool InputDevice::RecordTo(const std::string& path) {
  // An ofstream that is already open fails a second open, so an earlier recording is closed first.
  StopRecording();
  _record.open(path, std::ios::out | std::ios::trunc);
  if (!_record) {
    Log::Error("Input recording " + path + " cannot be written");
    return false;
  }
  _recordPath = path;
  _record << "# Recorded input: frame event arguments, 540x960 pixels, y up\n";
  return true;
}

void InputDevice::StopRecording() {
  // RecordTo and the destructor call this whether or not a recording is running.
  if (!_record.is_open()) return;
  _record.close();
  Log::Info("Input recorded to " + _recordPath);
}

void InputDevice::Poll() {
  Input::BeginFrame();
  const std::int64_t frame = _runtime.FrameCount();
  for (auto& backend : _backends) {
    // The buffer is shared by all backends and they append to it, so without this the earlier
    // backend's events would be applied twice.
    _events.clear();
    backend->Poll(frame, _events);
    for (const InputEvent& e : _events) {
      Dispatch(e);
      if (_record.is_open()) Record(frame, e);
    }
  }
  // Flushed once per poll, so a run that dies midway keeps the frames before it.
  if (_record.is_open()) _record.flush();
}

void InputDevice::Dispatch(const InputEvent& e) {
  switch (e.Type) {
    case InputEventType::Focus:
      _runtime.SendApplicationFocus(e.Flag);
      break;
    case InputEventType::Pause:
      _runtime.SendApplicationPause(e.Flag);
      break;
    case InputEventType::Quit:
      _runtime.RequestQuit();
      break;
    default:
      Input::Apply(e);
  }
}

void InputDevice::Record(std::int64_t frame, const InputEvent& e) {
  ScriptedEvent se{frame, e};
  // Scales the copy in se and leaves the caller's event alone.
  if (HasPosition(e.Type)) se.Event.Position *= ScreenToReference();
  _record << FormatInputLine(se) << '\n';
}

// [ScriptedInputBackend]

ScriptedInputBackend::ScriptedInputBackend(std::vector<ScriptedEvent> events)
    : _events(std::move(events)) {}

std::unique_ptr<ScriptedInputBackend> ScriptedInputBackend::FromFile(const std::string& path) {
  std::vector<ScriptedEvent> events;
  LoadInputScript(path, events);
  return std::make_unique<ScriptedInputBackend>(std::move(events));
}

void ScriptedInputBackend::Poll(std::int64_t frame, std::vector<InputEvent>& out) {
  const Vec2 scale{static_cast<float>(Screen::Width()) / ScriptReferenceWidth,
                   static_cast<float>(Screen::Height()) / ScriptReferenceHeight};
  // Overdue events are sent too, so none is lost when polling starts late. Relies on the script
  // being sorted by frame: with events at 3, 5 and 9, a first poll at 6 sends two and leaves _next
  // on the third.
  for (; _next < _events.size() && _events[_next].Frame <= frame; ++_next) {
    InputEvent e = _events[_next].Event;
    if (HasPosition(e.Type)) e.Position *= scale;
    out.push_back(e);
  }
}

std::int64_t ScriptedInputBackend::LastFrame() const {
  return _events.empty() ? 0 : _events.back().Frame;
}

}  // namespace engine
