#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace engine {

// A source of device events: the SDL event pump, an input script, the quit signals.
class IInputBackend {
 public:
  virtual ~IInputBackend() = default;
  // Appends what happened since the last poll; `frame` is the frame being started.
  virtual void Poll(std::int64_t frame, std::vector<InputEvent>& out) = 0;
};

// The runtime's input device. Runs in the PollInput phase: clears the last frame's edges, polls
// every backend in the order they were added, applies their events to Input (application
// events go to the runtime) and, when recording, writes each event as an input-script line.
class InputDevice final : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::InputDevice;
  explicit InputDevice(Runtime& runtime);
  ~InputDevice() override;
  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

  IInputBackend& AddBackend(std::unique_ptr<IInputBackend> backend);
  // Records from the next poll on; false (with a log line) when the file cannot be written.
  bool RecordTo(const std::string& path);
  void StopRecording();

 private:
  void Poll();
  void Dispatch(const InputEvent& e);
  void Record(std::int64_t frame, const InputEvent& e);

  Runtime& _runtime;
  int _hook = 0;
  std::vector<std::unique_ptr<IInputBackend>> _backends;
  std::vector<InputEvent> _events;
  std::ofstream _record;
  std::string _recordPath;
};

// Plays an input script back (see InputScript.h) scaled to the current screen.
class ScriptedInputBackend final : public IInputBackend {
 public:
  explicit ScriptedInputBackend(std::vector<ScriptedEvent> events);
  // Loads `path`; an unreadable file gives an empty script (and a log line).
  static std::unique_ptr<ScriptedInputBackend> FromFile(const std::string& path);

  void Poll(std::int64_t frame, std::vector<InputEvent>& out) override;
  bool Finished() const { return _next >= _events.size(); }
  // Frame of the last scripted event, 0 for an empty script.
  std::int64_t LastFrame() const;

 private:
  std::vector<ScriptedEvent> _events;
  size_t _next = 0;
};

// SIGINT and SIGTERM ask the runtime to quit at the next poll, so a headless run ends through
// the normal quit path (and saves). The handler only sets an atomic flag.
class QuitSignalBackend final : public IInputBackend {
 public:
  QuitSignalBackend();            // Installs the handlers.
  ~QuitSignalBackend() override;  // Restores the previous ones.
  void Poll(std::int64_t frame, std::vector<InputEvent>& out) override;
  // What a delivered signal does; tests call it instead of raising one.
  static void Raise();
};

}  // namespace engine
