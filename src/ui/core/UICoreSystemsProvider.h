#pragma once

#include <memory>

#include "app/ISystemsProvider.h"
#include "engine/core/Behaviour.h"

namespace UICoreECS {

class ScreensCollection;

// Provider of the "UICore" group: clears last frame's ScreenUpdateTag, then serves screen
// requests; UIUpdate lasts until the end of the frame. It also hands the round-end
// background to every system.
class UICoreSystemsProvider final : public engine::Behaviour, public app::ISystemsProvider {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_uiRoot", &UICoreSystemsProvider::_uiRoot);
    d.Field("_screens", &UICoreSystemsProvider::_screens);
    d.Field("_endBack", &UICoreSystemsProvider::_endBack);
  }

  std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                           ecs::Systems& mainSystems) override;

  // The type _endBack is injected as (the round-end background component); its module sets
  // it with its types. Until then _endBack is not injected.
  template <class T>
  static void SetEndBackType() {
    _injectEndBack = [](ecs::Systems& systems, engine::Behaviour& endBack) {
      auto* typed = dynamic_cast<T*>(&endBack);
      if (typed) systems.Inject<T>(*typed);
      return typed != nullptr;
    };
  }

 private:
  using EndBackInjector = bool (*)(ecs::Systems&, engine::Behaviour&);
  static inline EndBackInjector _injectEndBack = nullptr;

  engine::TransformRef _uiRoot;
  std::shared_ptr<ScreensCollection> _screens;
  engine::Ref<engine::Behaviour> _endBack;
};

}  // namespace UICoreECS
