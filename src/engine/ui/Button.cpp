/*
 * Keeps a pressed flag from pointer events and turns it, with the enabled and interactable state,
 * into a tint on a graphic.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
  return Interactable && GroupState::Of(GetObject()).Interactable;
}

void Button::Awake() {
  ApplyTint();
}

void Button::OnDisable() {
  // Dropped here, or a button disabled while held could come back still tinted as pressed.
  _pressed = false;
  ApplyTint();
}

// The tint follows interactability changes made anywhere (a flag, a group above).
void Button::LateUpdate() {
  ApplyTint();
}

void Button::OnPointerDown(const PointerEventData& /*data*/) {
  if (!IsInteractable()) return;
  _pressed = true;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEventData& /*data*/) {
  // Runs without an interactable check, so a button that was switched off mid-press still lets go.
  _pressed = false;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEventData& /*data*/) {
  if (!IsInteractable()) return;
  OnClick.Invoke();
}

void Button::ApplyTint() {
  Graphic* g = TargetGraphic ? TargetGraphic.Get() : GetComponent<Graphic>();
  if (!g) return;
  // Tested first, so an inactive button shows NormalColor even when it is not interactable.
  if (!IsActiveAndEnabled())
    g->SetStateTint(NormalColor);
  else if (!IsInteractable())
    g->SetStateTint(DisabledColor);
  else
    g->SetStateTint(_pressed ? PressedColor : NormalColor);
}

}  // namespace engine
