#pragma once

#include <cstdint>

#include "ecs/Entity.h"
#include "engine/core/Ref.h"
#include "ui/core/ScreenIds.h"

namespace ecs {
class World;
}

namespace UICoreECS {

class ECSUIScreen;

// A request, on an entity of its own: show screen ID of Layer, or hide the layer's active
// screen when ID is kHideScreenID. The switch system destroys the entity once served.
struct ShowScreenTag {
  int32_t Layer = 0;
  int32_t ID = 0;
};

// One per created screen, on an entity of its own. Destroying the entity destroys the screen.
struct UIScreen {
  int32_t Layer = 0;
  int32_t ID = 0;
  bool Active = false;
  engine::Ref<ECSUIScreen> Screen;

  template <class D>
  static void Describe(D& d) {
    d.Field("Layer", &UIScreen::Layer);
    d.Field("ID", &UIScreen::ID);
    d.Field("Active", &UIScreen::Active);
    d.Field("Screen", &UIScreen::Screen);
  }
  static void AutoReset(UIScreen& screen);
  // Whether this is screen `id` of its layer.
  template <ScreenId Id>
  bool Is(Id id) const {
    return Layer == static_cast<int32_t>(ScreenLayer<Id>::Value) && ID == static_cast<int32_t>(id);
  }
};

// Added to a screen's entity in the frame it was shown; gone when the UI core group next runs.
struct ScreenUpdateTag {};

// Asks UI views to redraw; lives until the end of the frame.
struct UIUpdate {};

// Creates a request entity; authored screens and buttons name layer and id as numbers.
ecs::Entity RequestScreen(ecs::World& world, int32_t layer, int32_t id);
// Requests screen `id` of its layer.
template <ScreenId Id>
ecs::Entity RequestScreen(ecs::World& world, Id id) {
  return RequestScreen(world, static_cast<int32_t>(ScreenLayer<Id>::Value),
                       static_cast<int32_t>(id));
}
ecs::Entity RequestHide(ecs::World& world, Layers layer);
ecs::Entity SignalUIUpdate(ecs::World& world);

}  // namespace UICoreECS
