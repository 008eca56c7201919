#pragma once

#include <memory>

#include "ads/AdActionStorage.h"
#include "ecs/Ecs.h"

namespace ads {

// Empties the project-wide action storage into this world every frame; the first of the ad
// systems, so a grant queued before a frame takes effect within it.
class AdActionsDispatcher final : public ecs::IRunSystem {
 public:
  explicit AdActionsDispatcher(std::shared_ptr<AdActionStorage> storage)
      : _storage(std::move(storage)) {}
  void Run(ecs::Systems& systems) override;

 private:
  std::shared_ptr<AdActionStorage> _storage;
};

}  // namespace ads
