/*
 * Passes a show or hide chain along from switcher to switcher. The index handed on is the
 * receiver's own position, so each switcher asks the screen for the element after it, and the
 * relay ends when that is null.
 */
#include "ui/core/AScreenSwitcher.h"

#include "ui/core/ECSUIScreen.h"

namespace UICoreECS {

void AScreenSwitcher::Init(ECSUIScreen& screen) {
  _uiScreen = &screen;
}

void AScreenSwitcher::ShowNext(int current) {
  if (ECSUIScreen* screen = _uiScreen.Get())
    if (AScreenSwitcher* next = screen->Next(screen->ShowSwitchersChain(), current))
      next->Show(current + 1);
}

// With an empty hide chain there is no next element, so a hide that began on the show chain ends
// after its first switcher.
void AScreenSwitcher::HideNext(int current) {
  if (ECSUIScreen* screen = _uiScreen.Get())
    if (AScreenSwitcher* next = screen->Next(screen->HideSwitchersChain(), current))
      next->Hide(current + 1);
}

void AScreenSwitcher::LockChain() {
  if (ECSUIScreen* screen = _uiScreen.Get()) screen->LockSwithcer(this);
}

// False because the caller's step has ended by itself: the lock is dropped without StopChain being
// called on its holder.
void AScreenSwitcher::UnlockChain() {
  if (ECSUIScreen* screen = _uiScreen.Get()) screen->UnlockSwithcer(false);
}

void ATimedSwitcher::Show(int current) {
  Begin(current, true);
}

void ATimedSwitcher::Hide(int current) {
  Begin(current, false);
}

void ATimedSwitcher::StopChain() {
  if (_routine) StopRoutine(_routine);
  _routine = 0;
}

void ATimedSwitcher::Relay(bool show) {
  if (show)
    ShowNext(_current);
  else
    HideNext(_current);
}

void ATimedSwitcher::Begin(int current, bool show) {
  _current = current;
  _routine = StartRoutine(Step(show));
  if (!_routine) Skip(show);
}

}  // namespace UICoreECS
