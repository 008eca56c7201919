#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr int KeyCount = static_cast<int>(Key::Count);

// clang-format off
constexpr std::array<std::string_view, KeyCount> KeyNames = {
  "None", "Escape", "Space", "Return", "Backspace", "Tab", "Left", "Right", "Up", "Down",
  "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
  "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
  "S", "T", "U", "V", "W", "X", "Y", "Z",
  "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",
  "Alpha9",
  "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on

struct ButtonState {
  bool Held = false, Down = false, Up = false;
};

struct State {
  std::array<ButtonState, Input::MaxButtons> Buttons{};
  std::array<ButtonState, KeyCount> Keys{};
  Vec2 Mouse{0, 0};
  std::array<Touch, Input::MaxTouches> Touches{};
  int TouchCount = 0;
  int PrimaryFinger = -1;
  bool MultiTouch = true;
};

State state;

bool ValidButton(int button) {
  return button >= 0 && button < Input::MaxButtons;
}

void Press(ButtonState& b) {
  if (b.Held) return;
  b.Held = true;
  b.Down = true;
}

void Release(ButtonState& b) {
  if (!b.Held) return;
  b.Held = false;
  b.Up = true;
}

Touch* FindTouch(int finger) {
  for (int i = 0; i < state.TouchCount; ++i)
    if (state.Touches[i].FingerId == finger) return &state.Touches[i];
  return nullptr;
}

int LiveTouches() {
  int live = 0;
  for (int i = 0; i < state.TouchCount; ++i)
    if (state.Touches[i].Phase != TouchPhase::Ended) ++live;
  return live;
}

void TouchDown(int finger, Vec2 position) {
  if (FindTouch(finger) || state.TouchCount == Input::MaxTouches) return;
  if (!state.MultiTouch && LiveTouches() > 0) return;
  state.Touches[state.TouchCount++] = Touch{finger, position, {0, 0}, TouchPhase::Began};
  if (state.PrimaryFinger < 0) {
    state.PrimaryFinger = finger;
    state.Mouse = position;
    Press(state.Buttons[0]);
  }
}

void TouchMove(int finger, Vec2 position) {
  Touch* t = FindTouch(finger);
  if (!t || t->Phase == TouchPhase::Ended) return;
  t->DeltaPosition += position - t->Position;
  t->Position = position;
  if (t->Phase != TouchPhase::Began) t->Phase = TouchPhase::Moved;
  if (finger == state.PrimaryFinger) state.Mouse = position;
}

void TouchUp(int finger, Vec2 position) {
  Touch* t = FindTouch(finger);
  if (!t || t->Phase == TouchPhase::Ended) return;
  TouchMove(finger, position);
  t->Phase = TouchPhase::Ended;
  if (finger == state.PrimaryFinger) {
    state.PrimaryFinger = -1;
    Release(state.Buttons[0]);
  }
}

}  // namespace

std::string_view KeyName(Key key) {
  int i = static_cast<int>(key);
  return i >= 0 && i < KeyCount ? KeyNames[i] : KeyNames[0];
}

Key KeyFromName(std::string_view name) {
  for (int i = 1; i < KeyCount; ++i)
    if (KeyNames[i] == name) return static_cast<Key>(i);
  return Key::None;
}

bool Input::GetMouseButtonDown(int button) {
  return ValidButton(button) && state.Buttons[button].Down;
}
bool Input::GetMouseButton(int button) {
  return ValidButton(button) && state.Buttons[button].Held;
}
bool Input::GetMouseButtonUp(int button) {
  return ValidButton(button) && state.Buttons[button].Up;
}
Vec2 Input::MousePosition() {
  return state.Mouse;
}

int Input::TouchCount() {
  return state.TouchCount;
}
Touch Input::GetTouch(int index) {
  return index >= 0 && index < state.TouchCount ? state.Touches[index] : Touch{};
}
bool Input::MultiTouchEnabled() {
  return state.MultiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
  state.MultiTouch = enabled;
}

bool Input::GetKeyDown(Key key) {
  return state.Keys[static_cast<int>(key) % KeyCount].Down;
}
bool Input::GetKey(Key key) {
  return state.Keys[static_cast<int>(key) % KeyCount].Held;
}
bool Input::GetKeyUp(Key key) {
  return state.Keys[static_cast<int>(key) % KeyCount].Up;
}
bool Input::AnyKeyDown() {
  return std::any_of(state.Keys.begin(), state.Keys.end(), [](const auto& k) { return k.Down; });
}

void Input::BeginFrame() {
  for (auto& b : state.Buttons) b.Down = b.Up = false;
  for (auto& k : state.Keys) k.Down = k.Up = false;
  // Ended touches are reported for the one frame they end in.
  int kept = 0;
  for (int i = 0; i < state.TouchCount; ++i) {
    Touch t = state.Touches[i];
    if (t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled) continue;
    t.Phase = TouchPhase::Stationary;
    t.DeltaPosition = {0, 0};
    state.Touches[kept++] = t;
  }
  state.TouchCount = kept;
}

void Input::Apply(const InputEvent& e) {
  switch (e.Type) {
    case InputEventType::PointerDown:
      state.Mouse = e.Position;
      if (ValidButton(e.Button)) Press(state.Buttons[e.Button]);
      break;
    case InputEventType::PointerMove:
      state.Mouse = e.Position;
      break;
    case InputEventType::PointerUp:
      state.Mouse = e.Position;
      if (ValidButton(e.Button)) Release(state.Buttons[e.Button]);
      break;
    case InputEventType::TouchDown:
      TouchDown(e.Button, e.Position);
      break;
    case InputEventType::TouchMove:
      TouchMove(e.Button, e.Position);
      break;
    case InputEventType::TouchUp:
      TouchUp(e.Button, e.Position);
      break;
    case InputEventType::KeyDown:
      if (e.KeyCode != Key::None) Press(state.Keys[static_cast<int>(e.KeyCode) % KeyCount]);
      break;
    case InputEventType::KeyUp:
      if (e.KeyCode != Key::None) Release(state.Keys[static_cast<int>(e.KeyCode) % KeyCount]);
      break;
    case InputEventType::Focus:
    case InputEventType::Pause:
    case InputEventType::Quit:
      break;  // Application events go to the runtime, not to the pointer state.
  }
}

void Input::Reset() {
  state = State{};
}

}  // namespace engine
