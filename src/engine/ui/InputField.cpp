/*
 * Edits a short number kept as a string, reading polled keys while the event system has this
 * object selected. Typing and backspace both go through SetText, which stores, redraws and then
 * notifies. Update compares the selection with _wasFocused, so it notices the end of an edit
 * whichever code moved the selection.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void InputField::SetTextWithoutNotify(std::string text) {
  _text = std::move(text);
  Show();
}

void InputField::SetText(std::string text) {
  SetTextWithoutNotify(std::move(text));
  OnValueChanged.Invoke(_text);
}

bool InputField::IsFocused() const {
  return EventSystem::Current().Selected() == &GetObject();
}

void InputField::Type(char c) {
  const bool digit = c >= '0' && c <= '9';
  // The minus counts towards the limit too: with 9, "-12345678" is full. SetText itself applies no
  // limit.
  if ((!digit && c != '-') || static_cast<int>(_text.size()) >= CharacterLimit) return;
  SetText(_text + c);
}

void InputField::Backspace() {
  if (!_text.empty()) SetText(_text.substr(0, _text.size() - 1));
}

void InputField::Awake() {
  Show();
}

void InputField::Update() {
  const bool focused = IsFocused();
  // OnEndEdit runs while _wasFocused is still true, so a handler that corrects the text redraws it
  // with the caret; the Show below then removes it.
  if (_wasFocused && !focused) EndEdit();
  if (focused != _wasFocused) {
    _wasFocused = focused;
    Show();
  }
  if (!focused) return;
  for (int d = 0; d <= 9; ++d)
    if (Input::GetKeyDown(static_cast<Key>(static_cast<int>(Key::Alpha0) + d)))
      Type(static_cast<char>('0' + d));
  if (Input::GetKeyDown(Key::Minus)) Type('-');
  if (Input::GetKeyDown(Key::Backspace)) Backspace();
  if (Input::GetKeyDown(Key::Return)) EventSystem::Current().SetSelected(nullptr);
}

void InputField::OnDisable() {
  if (IsFocused()) EventSystem::Current().SetSelected(nullptr);
  // The edit is ended here rather than left to a later Update; clearing _wasFocused first keeps
  // that Update from ending it twice.
  if (_wasFocused) {
    _wasFocused = false;
    EndEdit();
    Show();
  }
}

void InputField::OnPointerClick(const PointerEventData&) {
  if (Interactable && GroupState::Of(GetObject()).Interactable)
    EventSystem::Current().SetSelected(&GetObject());
}

void InputField::EndEdit() {
  OnEndEdit.Invoke(_text);
}

// The caret shows where typing goes while the field is being edited.
void InputField::Show() {
  if (Text* text = TextComponent.Get()) text->SetText(_wasFocused ? _text + "|" : _text);
  if (Graphic* placeholder = Placeholder.Get())
    placeholder->SetEnabled(_text.empty() && !_wasFocused);
}

}  // namespace engine
