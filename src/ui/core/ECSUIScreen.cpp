/*
 * Shows and hides one screen through its switcher chains and keeps the single lock that marks the
 * running timed step. Init has to come first, because the switchers reach the screen through the
 * reference it hands them. Enable and Disable both stop the lock holder, then start the first
 * switcher, and from there the chain relays itself through Next.
 */
#include "ui/core/ECSUIScreen.h"

#include "ecs/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/ScreenComponents.h"

namespace UICoreECS {

ECSUIScreen* ECSUIScreen::Init(ecs::World& world, ecs::Entity entity, int32_t id, int32_t layer) {
  for (auto& switcher : _showSwitchersChain)
    if (switcher) switcher->Init(*this);
  for (auto& switcher : _hideSwitchersChain)
    if (switcher) switcher->Init(*this);
  _world = &world;
  ID = id;
  Layer = layer;
  if (auto* rect = GetComponent<engine::RectTransform>()) {
    rect->Stretch();
    rect->Pivot = {0.5f, 0.5f};
  }
  for (auto& extension : _extensions)
    if (extension) extension->Init(world, entity);
  return this;
}

void ECSUIScreen::Show() {
  Enable();
  _onShow.Invoke();
}

// Listeners run before the hide chain starts, while the screen is still in its shown state.
void ECSUIScreen::Hide() {
  _onHide.Invoke();
  Disable();
}

void ECSUIScreen::Enable() {
  UnlockSwithcer(true);
  if (_showSwitchersChain.empty()) {
    GetObject().SetActive(true);
  } else if (AScreenSwitcher* first = _showSwitchersChain.front().Get()) {
    first->Show(0);
  }
}

void ECSUIScreen::Disable() {
  UnlockSwithcer(true);
  const SwitcherChain& chain =
      _hideSwitchersChain.empty() ? _showSwitchersChain : _hideSwitchersChain;
  if (chain.empty()) {
    GetObject().SetActive(false);
  } else if (AScreenSwitcher* first = chain.front().Get()) {
    first->Hide(0);
  }
}

void ECSUIScreen::LockSwithcer(AScreenSwitcher* switcher) {
  if (AScreenSwitcher* holder = _lock.Get()) holder->StopChain();
  _lock = switcher;
}

// With checkLock the holder's step is stopped first; without it the lock is just cleared, for a
// step that has finished.
void ECSUIScreen::UnlockSwithcer(bool checkLock) {
  if (AScreenSwitcher* holder = _lock.Get(); checkLock && holder) holder->StopChain();
  _lock = nullptr;
}

AScreenSwitcher* ECSUIScreen::Next(const SwitcherChain& chain, int current) const {
  // In a chain of two, current 0 gives index 1, the second switcher, and current 1 gives index 2,
  // past the end, so null. The lowest index accepted is -1, which gives the first element.
  const size_t next = static_cast<size_t>(current) + 1;
  return current >= -1 && next < chain.size() ? chain[next].Get() : nullptr;
}

void ECSUIScreen::ShowSelf() {
  if (_world) RequestScreen(*_world, Layer, ID);
}

}  // namespace UICoreECS
