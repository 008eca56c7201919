/*
 * Turns a button click into a screen request. Awake subscribes and OnDestroy unsubscribes with the
 * stored token, while the world arrives separately through Init; until then a click does nothing.
 */
#include "ui/core/ShowScreenButton.h"

#include "engine/ui/Button.h"
#include "ui/core/ScreenComponents.h"

namespace UICoreECS::DefaultEntities {

void ShowScreenButton::Init(ecs::World& world, ecs::Entity) {
  _world = &world;
}

void ShowScreenButton::Awake() {
  if (engine::Button* button = _button.Get())
    _clickToken = button->OnClick.Subscribe([this] { OnClick(); });
}

void ShowScreenButton::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->OnClick.Unsubscribe(_clickToken);
  _clickToken = 0;
}

void ShowScreenButton::OnClick() {
  if (_world) RequestScreen(*_world, _targetLayer, _targetID);
}

}  // namespace UICoreECS::DefaultEntities
