/*
 * Declares a press handler set up by two described fields: Awake settles which animator to use,
 * and OnPointerDown then sets the trigger on it.
 */
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace bridge {

// Fires an animator trigger when its control is pressed.
class TapAnimTrigger final : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_triggerKey", &TapAnimTrigger::_triggerKey);
    d.Field("_animator", &TapAnimTrigger::_animator);
  }

  void Awake() override;
  void OnPointerDown(const engine::PointerEventData& data) override;

  std::string _triggerKey;
  // May be left unset, in which case Awake searches the object's children.
  engine::Ref<engine::Animator> _animator;
};

}  // namespace bridge
