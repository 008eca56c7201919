#pragma once

#include "app/ISystemsProvider.h"
#include "engine/assets/Asset.h"

namespace bridge {

// Provider of the pointer input group: taps, holds and drags become components every frame.
class UserInputSystems final : public engine::Asset, public app::ISystemsProvider {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_minToDrag", &UserInputSystems::_minToDrag);
  }

  std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                           ecs::Systems& mainSystems) override;

 private:
  float _minToDrag = 0.02f;
};

}  // namespace bridge
