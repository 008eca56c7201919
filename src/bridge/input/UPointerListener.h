#pragma once

#include "bridge/viewhub/ViewComponent.h"
#include "engine/ui/PointerHandlers.h"

namespace bridge {

// A UI element's press as a one-frame PointerDown on the element's entity.
class UPointerListener final : public ViewComponent, public engine::IPointerDownHandler {
 public:
  void EntityInit(ecs::Entity entity, ecs::World& world, bool parentOnScene) override;
  void OnPointerDown(const engine::PointerEventData& data) override;

  ecs::Entity Entity() const { return _entity; }

 private:
  ecs::Entity _entity{};
  ecs::World* _world = nullptr;
};

}  // namespace bridge
