#pragma once

#include <cstdint>

#include "engine/ui/Button.h"
#include "ui/core/AUIEntity.h"

namespace UICoreECS {
namespace DefaultEntities {

// A button that requests the screen (_targetLayer, _targetID) when clicked, once its screen
// has initialised it.
class ShowScreenButton final : public AUIEntity {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_button", &ShowScreenButton::_button);
    d.Field("_targetID", &ShowScreenButton::_targetID);
    d.Field("_targetLayer", &ShowScreenButton::_targetLayer);
  }

  void Init(ecs::World& world, ecs::Entity screen) override;
  int32_t TargetLayer() const { return _targetLayer; }
  int32_t TargetID() const { return _targetID; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick();

  engine::Ref<engine::Button> _button;
  int32_t _targetID = 0;
  int32_t _targetLayer = 0;
  ecs::World* _world = nullptr;
  int _clickToken = 0;
};

}  // namespace DefaultEntities

using DefaultEntities::ShowScreenButton;

}  // namespace UICoreECS
