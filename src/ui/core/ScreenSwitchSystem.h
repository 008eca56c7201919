#pragma once

#include <memory>

#include "ecs/Filter.h"
#include "ecs/Inject.h"
#include "engine/core/Object.h"
#include "ui/core/ScreenComponents.h"

namespace UICoreECS {

class ScreensCollection;

// Serves every screen request once per frame: shows the requested screen of the layer
// (creating it under the screens root on its first request), hides the layer's other active
// screen, signals UIUpdate and destroys the request.
class ScreenSwitchSystem final : public ecs::IRunSystem {
 public:
  ScreenSwitchSystem(std::shared_ptr<ScreensCollection> screens, engine::TransformRef root);

  void Run(ecs::Systems& systems) override;

 private:
  void Serve(ShowScreenTag request);
  void Create(ShowScreenTag request);
  static void PlaceByLayer(engine::Object& screen, int32_t layer);

  ecs::Filter<ecs::Inc<ShowScreenTag>> _requests{this};
  ecs::Filter<ecs::Inc<UIScreen>> _uiScreens{this};
  ecs::Inject<ecs::World> _world{this};
  std::shared_ptr<ScreensCollection> _screens;
  engine::TransformRef _root;
  bool _screenFound = false;
};

}  // namespace UICoreECS
