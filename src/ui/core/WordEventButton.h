#pragma once

#include "engine/ui/Button.h"
#include "ui/core/AUIEntity.h"

namespace UICoreECS {
namespace DefaultEntities {

// A button of a screen whose click does something to the world: Do runs on every click.
class WordEventButton : public AUIEntity {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_button", &WordEventButton::_button);
  }

  // Keeps the world and the screen entity for Do.
  void Init(ecs::World& world, ecs::Entity screen) override;
  virtual void Do() = 0;

  void Awake() override;
  void OnDestroy() override;

 protected:
  engine::Ref<engine::Button> _button;
  ecs::World* _world = nullptr;
  ecs::Entity _screen{};

 private:
  int _clickToken = 0;
};

}  // namespace DefaultEntities

using DefaultEntities::WordEventButton;

}  // namespace UICoreECS
