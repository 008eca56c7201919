/*
 * Creates the entities that carry UI requests and signals, and clears a screen component together
 * with the instance it refers to. Hiding a layer is an ordinary screen request with a reserved id.
 */
#include "ui/core/ScreenComponents.h"

#include "ecs/World.h"
#include "ui/core/ECSUIScreen.h"

namespace UICoreECS {

void UIScreen::AutoReset(UIScreen& screen) {
  // Destroys the whole object, not just the component, and must precede the Reset that drops the
  // reference.
  if (ECSUIScreen* instance = screen.Screen.Get()) engine::Destroy(&instance->GetObject());
  screen.Screen.Reset();
  screen.Active = false;
  screen.Layer = 0;
  screen.ID = 0;
}

ecs::Entity RequestScreen(ecs::World& world, int32_t layer, int32_t id) {
  ecs::Entity e = world.NewEntity();
  world.Add<ShowScreenTag>(e) = ShowScreenTag{layer, id};
  return e;
}

ecs::Entity RequestHide(ecs::World& world, Layers layer) {
  return RequestScreen(world, static_cast<int32_t>(layer), kHideScreenID);
}

ecs::Entity SignalUIUpdate(ecs::World& world) {
  ecs::Entity e = world.NewEntity();
  world.Add<UIUpdate>(e);
  return e;
}

}  // namespace UICoreECS
