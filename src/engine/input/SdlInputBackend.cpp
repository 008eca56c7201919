/*
 * Pumps the SDL event queue and turns what it finds into the engine's input events. Poll drains
 * the queue; each event goes past the filter, then through Translate, which handles devices and
 * passes the remainder to TranslateWindow, and last to the listeners. Positions leave here in
 * screen pixels with y up, whatever SDL's own convention for the device. Finger slots, the pause
 * state and the open controllers persist between polls, because later events are read against
 * them.
 */
#include "engine/input/SdlInputBackend.h"
#include "engine/core/SystemLibraryScope.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

constexpr std::uint32_t Subsystems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

// Gives the engine's button number, or -1 for a button without one, which Translate drops.
int ButtonIndex(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// The ranges rely on Key listing its letters, digits 1 to 9 and function keys in the same unbroken
// order as SDL: SDL_SCANCODE_3 is two past SDL_SCANCODE_1 and becomes Alpha1 + 2. Zero is handled
// apart because SDL places it after 9. Keypad digits give the same keys as the top row.
Key KeyFromScancode(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + (s - SDL_SCANCODE_KP_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
  switch (s) {
    case SDL_SCANCODE_0:
    case SDL_SCANCODE_KP_0:
      return Key::Alpha0;
    case SDL_SCANCODE_MINUS:
    case SDL_SCANCODE_KP_MINUS:
      return Key::Minus;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:  // The phone's back button.
      return Key::Escape;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
      return Key::Return;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
      return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return Key::RightControl;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    default:
      return Key::None;
  }
}

InputEvent Pointer(InputEventType type, Vec2 position, int button) {
  InputEvent e;
  e.Type = type;
  e.Position = position;
  e.Button = button;
  return e;
}

InputEvent AppEvent(InputEventType type, bool flag) {
  InputEvent e;
  e.Type = type;
  e.Flag = flag;
  return e;
}

}  // namespace

SdlInputBackend::SdlInputBackend() {
  [[maybe_unused]] SystemLibraryScope systemLibraries;
  // Fingers arrive as touches only; the mouse stays a mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A failed start is logged and the object lives on. `_subsystems` records success, so the
  // destructor quits only what was really started; SDL counts subsystem starts and stops in pairs.
  if (SDL_InitSubSystem(Subsystems) != 0)
    Log::Error(std::string("SDL input could not start: ") + SDL_GetError());
  else
    _subsystems = true;
}

SdlInputBackend::~SdlInputBackend() {
  // Controllers are closed while their subsystem is still running, so this comes before
  // SDL_QuitSubSystem.
  for (auto* c : _controllers) SDL_GameControllerClose(c);
  if (_subsystems) SDL_QuitSubSystem(Subsystems);
}

void SdlInputBackend::Poll(std::int64_t, std::vector<InputEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The size before translation shows whether this event added exactly one entry. With a move
    // last at index 4, `before` is 5; a new move lands at 5, overwrites 4 and is popped. A button
    // event between two moves keeps both, so a press stays at its own place in the path.
    const size_t before = out.size();
    if (!_filter || !_filter(e)) Translate(e, out);
    // Only the last position of a run of moves matters to the frame's state.
    if (out.size() == before + 1 && before > 0 && out[before].Type == InputEventType::PointerMove &&
        out[before - 1].Type == InputEventType::PointerMove) {
      out[before - 1] = out[before];
      out.pop_back();
    }
    // Listeners run after translation, so when one sees a resize that passed the filter, Screen
    // already has the new size.
    for (size_t i = 0; i < _listeners.size(); ++i) _listeners[i].Fn(e);
  }
}

void SdlInputBackend::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  if (!_deviceInput) {
    TranslateWindow(e, out);
    return;
  }
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL made this mouse event from a finger, which is already reported as a touch.
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      // The mouse's back button goes back, as the phone's does.
      if (e.button.button == SDL_BUTTON_X1) {
        InputEvent k;
        k.Type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
        k.KeyCode = Key::Escape;
        out.push_back(k);
        return;
      }
      int button = ButtonIndex(e.button.button);
      if (button < 0) return;
      auto type =
          e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
      out.push_back(
          Pointer(type, MousePosition(e.button.windowID, e.button.x, e.button.y), button));
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      out.push_back(Pointer(InputEventType::PointerMove,
                            MousePosition(e.motion.windowID, e.motion.x, e.motion.y), 0));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a finger going down may claim a slot. A motion or lift from a finger that has none
      // gives -1 and is dropped.
      int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (slot < 0) return;
      auto type = e.type == SDL_FINGERDOWN ? InputEventType::TouchDown
                  : e.type == SDL_FINGERUP ? InputEventType::TouchUp
                                           : InputEventType::TouchMove;
      out.push_back(Pointer(type, FingerPosition(e.tfinger.x, e.tfinger.y), slot));
      // Freed only after the TouchUp has been pushed with the slot number; from then on a new
      // finger may take it.
      if (e.type == SDL_FINGERUP) _fingers[slot] = -1;
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key key = KeyFromScancode(e.key.keysym.scancode);
      // Auto-repeat is dropped, so a held key gives a single KeyDown until it is released.
      if (key == Key::None || e.key.repeat) return;
      InputEvent k;
      k.Type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
      k.KeyCode = key;
      out.push_back(k);
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // In an added event `which` is a device index, as SDL_GameControllerOpen wants it; in a
      // removed event it is the joystick's instance id, hence the different lookup below.
      if (auto* c = SDL_GameControllerOpen(e.cdevice.which)) _controllers.push_back(c);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(_controllers, [&](_SDL_GameController* c) {
        bool gone = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == e.cdevice.which;
        if (gone) SDL_GameControllerClose(c);
        return gone;
      });
      return;
    default:
      TranslateWindow(e, out);
  }
}

void SdlInputBackend::TranslateWindow(const SDL_Event& e, std::vector<InputEvent>& out) {
  // Reports changes only. Minimising and going to the background can both arrive for one
  // interruption, and the second finds `_paused` already set and adds nothing.
  auto pause = [&](bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    out.push_back(AppEvent(InputEventType::Pause, paused));
  };
  switch (e.type) {
    case SDL_QUIT:
      out.push_back(AppEvent(InputEventType::Quit, true));
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      pause(true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      pause(false);
      return;
    case SDL_WINDOWEVENT:
      break;
    default:
      return;
  }
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.push_back(AppEvent(InputEventType::Focus, true));
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      out.push_back(AppEvent(InputEventType::Focus, false));
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      pause(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      pause(false);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      out.push_back(AppEvent(InputEventType::Quit, true));
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // An empty size is ignored, so Screen keeps its last usable dimensions.
      if (e.window.data1 > 0 && e.window.data2 > 0) Screen::SetSize(e.window.data1, e.window.data2);
      break;
    default:
      break;
  }
}

// Scales by screen size over window size, then flips y. In a 270x480 window on a 540x960 screen
// both factors are 2, so (100, 80) becomes (200, 960 - 160) = (200, 800). An unknown or empty
// window leaves the factors at 1.
Vec2 SdlInputBackend::MousePosition(std::uint32_t windowId, int x, int y) const {
  // Window coordinates run top-down and may differ from the screen's pixels on scaled displays.
  float sx = 1, sy = 1;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) {
      sx = static_cast<float>(Screen::Width()) / static_cast<float>(w);
      sy = static_cast<float>(Screen::Height()) / static_cast<float>(h);
    }
  }
  return {static_cast<float>(x) * sx,
          static_cast<float>(Screen::Height()) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window from its top left: (0.25, 0.25) on a
// 540x960 screen becomes (135, 720).
Vec2 SdlInputBackend::FingerPosition(float x, float y) const {
  return {x * static_cast<float>(Screen::Width()), (1 - y) * static_cast<float>(Screen::Height())};
}

// Maps SDL's arbitrary finger ids to small, stable numbers. Fingers 7 and 9 get slots 0 and 1;
// when 7 lifts, a new finger 12 takes slot 0 while 9 keeps slot 1. The list grows only when no
// slot is free and never shrinks, so slots held by other fingers do not shift.
int SdlInputBackend::FingerSlot(std::int64_t sdlFinger, bool create) {
  for (size_t i = 0; i < _fingers.size(); ++i)
    if (_fingers[i] == sdlFinger) return static_cast<int>(i);
  if (!create) return -1;
  auto free = std::find(_fingers.begin(), _fingers.end(), -1);
  if (free != _fingers.end()) {
    *free = sdlFinger;
    return static_cast<int>(free - _fingers.begin());
  }
  _fingers.push_back(sdlFinger);
  return static_cast<int>(_fingers.size() - 1);
}

// Tokens count up from 1 and are not reused, so removing with an old token cannot hit a newer
// listener.
int SdlInputBackend::AddListener(Listener listener) {
  _listeners.push_back({++_nextListener, std::move(listener)});
  return _nextListener;
}

void SdlInputBackend::RemoveListener(int token) {
  std::erase_if(_listeners, [token](const ListenerEntry& l) { return l.Token == token; });
}

bool SdlInputBackend::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
  // Clamped before scaling, since a value outside 0..1 would not fit 16 bits; 0.5 becomes 32767.
  auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535); };
  bool any = false;
  // `|=` does not short-circuit, so each controller is asked even after one has accepted. The
  // result stays false if they all refuse.
  for (auto* c : _controllers)
    any |= SDL_GameControllerRumble(c, strength(lowFrequency), strength(highFrequency),
                                    static_cast<Uint32>(std::max(0, milliseconds))) == 0;
  return any;
}

}  // namespace engine
