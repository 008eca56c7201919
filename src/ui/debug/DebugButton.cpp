/*
 * Counts presses of the engine::Button on its own object: with the default target of 10, presses 1
 * to 9 only raise pressCount, and the tenth resets it and opens the debug window.
 */
#include "ui/debug/DebugButton.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "ui/debug/DebugManager.h"

namespace gameui {

void DebugButton::Start() {
  if (auto* button = GetComponent<engine::Button>())
    _token = button->OnClick.Subscribe([this] { Count(); });
}

void DebugButton::OnDestroy() {
  if (auto* button = GetComponent<engine::Button>()) button->OnClick.Unsubscribe(_token);
}

void DebugButton::Count() {
  if (++pressCount < pressTarget) return;
  pressCount = 0;
  if (DebugManager* manager = DebugManager::InScene(GetObject().GetScene()))
    manager->ToggleDebugWindow(true);
}

}  // namespace gameui
