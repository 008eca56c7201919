#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"

namespace engine {

// A number field: a click selects it, then the digit keys, minus and backspace edit it and
// return (or a press anywhere else) ends the edit. Its text shows in `textComponent`, the
// placeholder while it is empty.
class InputField : public Behaviour, public IPointerClickHandler {
 public:
  bool Interactable = true;
  int CharacterLimit = 9;
  Ref<Text> TextComponent;
  Ref<Graphic> Placeholder;
  // After every edit, with the new text.
  Event<const std::string&> OnValueChanged;
  Event<const std::string&> OnEndEdit;

  template <class D>
  static void Describe(D& d) {
    d.Field("interactable", &InputField::Interactable);
    d.Field("characterLimit", &InputField::CharacterLimit);
    d.Field("text", &InputField::_text);
    d.Field("textComponent", &InputField::TextComponent);
    d.Field("placeholder", &InputField::Placeholder);
  }

  const std::string& GetText() const { return _text; }
  // Replaces the text without telling OnValueChanged (handlers that correct the text use it).
  void SetTextWithoutNotify(std::string text);
  // Replaces the text and tells OnValueChanged.
  void SetText(std::string text);
  bool IsFocused() const;
  // Types one character (a digit or '-') as the keyboard would.
  void Type(char c);
  void Backspace();

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& data) override;

 private:
  void Show();
  void EndEdit();

  std::string _text;
  bool _wasFocused = false;
};

}  // namespace engine
