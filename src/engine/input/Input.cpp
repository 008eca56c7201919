/*
 * Turns device events into the button, key and touch state held in the current runtime's
 * InputState. BeginFrame has to run before a frame's events, as it clears the edges and drops
 * ended touches; Apply then routes each event to Press and Release or to the touch helpers, and
 * the getters read the result. PrimaryFinger links touches to the mouse state: the finger it names
 * also drives button 0 and Mouse.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Sizes the name table below, which is indexed by enum value, so its entries must follow the order
// of Key.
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
  "Minus",
};
// clang-format on

using ButtonState = InputState::Button;

InputState& State() {
  return Runtime::Current<InputState>();
}

bool ValidButton(int button) {
  return button >= 0 && button < Input::MaxButtons;
}

void Press(ButtonState& b) {
  // A repeated down while held, such as keyboard auto-repeat, sets no new Down edge.
  if (b.Held) return;
  b.Held = true;
  b.Down = true;
}

void Release(ButtonState& b) {
  // An up without a press before it is ignored, so it reports no Up edge.
  if (!b.Held) return;
  b.Held = false;
  b.Up = true;
}

Touch* FindTouch(int finger) {
  InputState& state = State();
  // Slots from TouchCount on can hold leftovers of earlier frames, so the search stops there.
  for (int i = 0; i < state.TouchCount; ++i)
    if (state.Touches[i].FingerId == finger) return &state.Touches[i];
  return nullptr;
}

// Ended touches stay listed until the next BeginFrame. Leaving them out lets a new finger land in
// the frame the previous one lifted when multi-touch is off.
int LiveTouches() {
  InputState& state = State();
  int live = 0;
  for (int i = 0; i < state.TouchCount; ++i)
    if (state.Touches[i].Phase != TouchPhase::Ended) ++live;
  return live;
}

void TouchDown(int finger, Vec2 position) {
  InputState& state = State();
  // Keeps finger ids unique in the list, which FindTouch relies on, and the write below inside the
  // array.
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
  InputState& state = State();
  Touch* t = FindTouch(finger);
  if (!t || t->Phase == TouchPhase::Ended) return;
  // Summed, so several moves in one frame report the whole distance: x going from 10 to 13 to 18
  // gives 8.
  t->DeltaPosition += position - t->Position;
  t->Position = position;
  // Began outlasts moves in its first frame, so readers still see the touch start.
  if (t->Phase != TouchPhase::Began) t->Phase = TouchPhase::Moved;
  if (finger == state.PrimaryFinger) state.Mouse = position;
}

void TouchUp(int finger, Vec2 position) {
  InputState& state = State();
  Touch* t = FindTouch(finger);
  if (!t || t->Phase == TouchPhase::Ended) return;
  // Has to come before the phase changes, since TouchMove ignores ended touches; this way the lift
  // position counts in the delta and in Mouse.
  TouchMove(finger, position);
  t->Phase = TouchPhase::Ended;
  if (finger == state.PrimaryFinger) {
    // Fingers still down do not inherit the role; the next finger to land takes it.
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
  InputState& state = State();
  return ValidButton(button) && state.Buttons[button].Down;
}
bool Input::GetMouseButton(int button) {
  InputState& state = State();
  return ValidButton(button) && state.Buttons[button].Held;
}
bool Input::GetMouseButtonUp(int button) {
  InputState& state = State();
  return ValidButton(button) && state.Buttons[button].Up;
}
Vec2 Input::MousePosition() {
  InputState& state = State();
  return state.Mouse;
}

int Input::TouchCount() {
  InputState& state = State();
  return state.TouchCount;
}
Touch Input::GetTouch(int index) {
  InputState& state = State();
  // An index out of range gives a default Touch with phase Began, so callers should bound it by
  // TouchCount.
  return index >= 0 && index < state.TouchCount ? state.Touches[index] : Touch{};
}
bool Input::MultiTouchEnabled() {
  InputState& state = State();
  return state.MultiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
  InputState& state = State();
  state.MultiTouch = enabled;
}

bool Input::GetKeyDown(Key key) {
  InputState& state = State();
  // The remainder keeps the index inside Keys; Key::Count itself wraps to slot 0.
  return state.Keys[static_cast<int>(key) % KeyCount].Down;
}
bool Input::GetKey(Key key) {
  InputState& state = State();
  return state.Keys[static_cast<int>(key) % KeyCount].Held;
}
bool Input::GetKeyUp(Key key) {
  InputState& state = State();
  return state.Keys[static_cast<int>(key) % KeyCount].Up;
}
bool Input::AnyKeyDown() {
  InputState& state = State();
  return std::any_of(state.Keys.begin(), state.Keys.end(), [](const auto& k) { return k.Down; });
}

void Input::BeginFrame() {
  InputState& state = State();
  for (auto& b : state.Buttons) b.Down = b.Up = false;
  for (auto& k : state.Keys) k.Down = k.Up = false;
  // Ended touches are reported for the one frame they end in.
  int kept = 0;
  for (int i = 0; i < state.TouchCount; ++i) {
    Touch t = state.Touches[i];
    if (t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled) continue;
    t.Phase = TouchPhase::Stationary;
    t.DeltaPosition = {0, 0};
    // Survivors slide down in order, and kept never passes i, so no unread slot is overwritten. If
    // the second of three touches ended, the third moves to slot 1 and the count becomes 2.
    state.Touches[kept++] = t;
  }
  state.TouchCount = kept;
}

void Input::Apply(const InputEvent& e) {
  InputState& state = State();
  switch (e.Type) {
    case InputEventType::PointerDown:
      state.Mouse = e.Position;
      // Other button numbers still move the pointer but have no state to change.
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
      // Skipping None keeps keys without a Key value from counting in AnyKeyDown.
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
  InputState& state = State();
  // Held buttons and keys are dropped without an Up edge, so code waiting for a release sees none.
  state.Buttons = {};
  state.Keys = {};
  state.Mouse = {0, 0};
  state.Touches = {};
  state.TouchCount = 0;
  state.PrimaryFinger = -1;
  state.MultiTouch = true;
}

}  // namespace engine
