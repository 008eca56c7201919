#pragma once

#include "app/ISystemsProvider.h"
#include "engine/assets/Asset.h"

namespace bridge {

// The view hub contributes no systems; its group keeps its place in the frame.
class ViewHubProvider final : public engine::Asset, public app::ISystemsProvider {
 public:
  std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                           ecs::Systems& mainSystems) override;
};

// Contacts and trigger entries last until the end of the frame they happened in.
class UPhysicsProvider final : public engine::Asset, public app::ISystemsProvider {
 public:
  std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                           ecs::Systems& mainSystems) override;
};

class PositioningSystemsProvider final : public engine::Asset, public app::ISystemsProvider {
 public:
  std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                           ecs::Systems& mainSystems) override;
};

// The catalogue of view ids authors pick from; nothing looks views up by id at run time.
class UViewIDCollection final : public engine::Asset {
 public:
  std::vector<std::string> IDS;
  template <class D>
  static void Describe(D& d) {
    d.Field("IDS", &UViewIDCollection::IDS);
  }
};

}  // namespace bridge
