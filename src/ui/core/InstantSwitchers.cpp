/*
 * Chain steps that take effect at once: each sets the state of its target and relays in the same
 * call, so a run of them is finished before the first one returns. They take no lock, and an unset
 * target is passed over without breaking the chain.
 */
#include "ui/core/InstantSwitchers.h"

#include "engine/ui/Canvas.h"

namespace UICoreECS {

namespace {

template <class T>
void Switch(const engine::Ref<T>& component, bool enabled) {
  if (T* c = component.Get()) c->SetEnabled(enabled);
}

}  // namespace

void ActiveSwitcher::Show(int current) {
  if (engine::Object* screen = _screen.Get()) screen->SetActive(true);
  ShowNext(current);
}

void ActiveSwitcher::Hide(int current) {
  if (engine::Object* screen = _screen.Get()) screen->SetActive(false);
  // Relaying comes after the deactivation, so a later timed switcher on the same object cannot
  // start its routine and takes Skip.
  HideNext(current);
}

void CanvasSwitcher::Show(int current) {
  Switch(_canvas, true);
  Switch(_raycaster, true);
  ShowNext(current);
}

void CanvasSwitcher::Hide(int current) {
  Switch(_canvas, false);
  Switch(_raycaster, false);
  HideNext(current);
}

void RaycasterSwitcher::Show(int current) {
  Switch(_raycaster, true);
  ShowNext(current);
}

void RaycasterSwitcher::Hide(int current) {
  Switch(_raycaster, false);
  HideNext(current);
}

}  // namespace UICoreECS
