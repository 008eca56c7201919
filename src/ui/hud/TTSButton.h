#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "ui/core/AUIEntity.h"

namespace gameui {

// The tap-to-start control: a press on it begins play.
class TTSButton : public UICoreECS::AUIEntity, public engine::IPointerDownHandler {
 public:
  // Level props start moving when play begins.
  static inline engine::Event<> OnGameplayStart;

  template <class D>
  static void Describe(D&) {}

  void Init(ecs::World& world, ecs::Entity screen) override;
  void OnPointerDown(const engine::PointerEventData& data) override;

 private:
  ecs::World* _world = nullptr;
};

}  // namespace gameui
