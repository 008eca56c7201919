/*
 * Keeps an on/off value and its check graphic in step, whether the value changes by click or by
 * call.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Toggle::IsInteractable() const {
  return Interactable && GroupState::Of(GetObject()).Interactable;
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == _isOn) return;
  _isOn = on;
  ShowCheck();
  if (notify) OnValueChanged.Invoke(_isOn);
}

// Describe exposes the value directly, bypassing SetIsOn, so the graphic is matched to it here.
void Toggle::Start() {
  ShowCheck();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::ShowCheck() {
  if (Graphic* check = CheckGraphic.Get()) check->SetEnabled(_isOn);
}

}  // namespace engine
