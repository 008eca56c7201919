#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace bridge {

// Spawns an effect where a tap on its control meets the 3-D scene.
class TapFX final : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("Effect", &TapFX::Effect);
  }

  void OnPointerDown(const engine::PointerEventData& data) override;

  // A template; a plain prefab key in the file refers to the prefab's root.
  engine::Ref<engine::Object> Effect;
};

}  // namespace bridge
