#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/InputDevice.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// The program's one SDL event pump. Mouse buttons and motion, touch fingers, keys and the
// application's window events become input events; a resize updates engine::Screen; game
// controllers are opened as they attach so haptics can rumble them. Everything pumped is also
// shown to listeners (the window backend, for instance).
class SdlInputBackend final : public IInputBackend {
 public:
  SdlInputBackend();  // Initialises SDL's event and game-controller subsystems.
  ~SdlInputBackend() override;
  SdlInputBackend(const SdlInputBackend&) = delete;
  SdlInputBackend& operator=(const SdlInputBackend&) = delete;

  void Poll(std::int64_t frame, std::vector<InputEvent>& out) override;

  using Listener = std::function<void(const SDL_Event&)>;
  int AddListener(Listener listener);
  void RemoveListener(int token);
  // Sees each event before the game does; returning true keeps it from the game (a developer
  // window under the pointer, say). Listeners still see it.
  using Filter = std::function<bool(const SDL_Event&)>;
  void SetFilter(Filter filter) { _filter = std::move(filter); }

  // While off, the real mouse, fingers and keys are dropped and only window events pass: a
  // scripted or bot-driven window run must not see the desktop pointer wandering over it.
  void SetDeviceInput(bool on) { _deviceInput = on; }

  // Rumbles every attached controller; strengths 0..1. False when none is attached.
  bool Rumble(float lowFrequency, float highFrequency, int milliseconds);

 private:
  void Translate(const SDL_Event& e, std::vector<InputEvent>& out);
  void TranslateWindow(const SDL_Event& e, std::vector<InputEvent>& out);
  Vec2 MousePosition(std::uint32_t windowId, int x, int y) const;
  Vec2 FingerPosition(float x, float y) const;
  int FingerSlot(std::int64_t sdlFinger, bool create);

  bool _deviceInput = true;
  struct ListenerEntry {
    int Token;
    Listener Fn;
  };
  std::vector<ListenerEntry> _listeners;
  Filter _filter;
  int _nextListener = 0;
  std::vector<_SDL_GameController*> _controllers;
  std::vector<std::int64_t> _fingers;  // SDL finger id by slot; -1 marks a free slot.
  bool _paused = false;
  bool _subsystems = false;
};

}  // namespace engine
