#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

// Keys the game and its development tools read. Names (KeyName) are the ones input scripts use.
// clang-format off
enum class Key : std::uint8_t {
  None, Escape, Space, Return, Backspace, Tab, Left, Right, Up, Down,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus,
  Count
};
// clang-format on

// "Escape", "A", "Alpha1", "F5"...; "None" for an unknown key.
std::string_view KeyName(Key key);
// Key::None when the name is unknown (case-sensitive).
Key KeyFromName(std::string_view name);

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int FingerId = 0;
  Vec2 Position{0, 0};  // Pixels, origin bottom-left, y up.
  Vec2 DeltaPosition{0, 0};
  TouchPhase Phase = TouchPhase::Began;
};

enum class InputEventType : std::uint8_t {
  PointerDown,
  PointerMove,
  PointerUp,
  TouchDown,
  TouchMove,
  TouchUp,
  KeyDown,
  KeyUp,
  Focus,  // Flag: focused.
  Pause,  // Flag: paused.
  Quit,
};

// One thing that happened at the device, in the order it happened. Backends produce these;
// the input device applies them to Input at the start of a frame and can record them.
struct InputEvent {
  InputEventType Type = InputEventType::PointerMove;
  Vec2 Position{0, 0};  // Pixels of the current screen, origin bottom-left, y up.
  int Button = 0;       // Mouse button (0 left, 1 right, 2 middle) or finger id for touches.
  Key KeyCode = Key::None;
  bool Flag = false;
};

// The runtime's pointer and keyboard state, as last latched.
class InputState final : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::Input;
  static constexpr int MaxButtons = 3;
  static constexpr int MaxTouches = 10;
  struct Button {
    bool Held = false, Down = false, Up = false;
  };
  std::array<Button, MaxButtons> Buttons{};
  std::array<Button, static_cast<int>(Key::Count)> Keys{};
  Vec2 Mouse{0, 0};
  std::array<Touch, MaxTouches> Touches{};
  int TouchCount = 0;
  int PrimaryFinger = -1;
  bool MultiTouch = true;
};

// The pointer and keyboard as game code reads them, from the current runtime's InputState. State is
// latched once per frame when input is polled, so every reader in a frame sees the same answers. A
// finger on a touch screen is the primary pointer as well (button 0 and MousePosition follow the
// first finger down).
class Input {
 public:
  static constexpr int MaxButtons = InputState::MaxButtons;
  static constexpr int MaxTouches = InputState::MaxTouches;

  // True only in the frame the button went down / came up; held is true while it is down.
  // A press and release within one frame report both edges and no hold.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 MousePosition();

  // With multi-touch off only the first finger down is reported.
  static int TouchCount();
  static Touch GetTouch(int index);
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  static bool AnyKeyDown();

  // Device side: the frame's edges are cleared by BeginFrame, then the frame's events applied.
  static void BeginFrame();
  static void Apply(const InputEvent& event);
  // Forgets everything; multi-touch returns to on.
  static void Reset();
};

}  // namespace engine
