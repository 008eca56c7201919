/*
 * Ties a button's click to the virtual Do from Awake until OnDestroy, which unsubscribes because
 * the callback captures this; Init supplies the world and screen beforehand for Do to use.
 */
#include "ui/core/WordEventButton.h"

#include "engine/ui/Button.h"

namespace UICoreECS::DefaultEntities {

void WordEventButton::Init(ecs::World& world, ecs::Entity screen) {
  _world = &world;
  _screen = screen;
}

void WordEventButton::Awake() {
  if (engine::Button* button = _button.Get())
    _clickToken = button->OnClick.Subscribe([this] { Do(); });
}

void WordEventButton::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->OnClick.Unsubscribe(_clickToken);
  _clickToken = 0;
}

}  // namespace UICoreECS::DefaultEntities
