#pragma once

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace gameui {

class ShopPanel;

// A tab button of the shop: pressing it opens its tab; it plays "Show" when its tab opens
// and "Hide" when another one does.
class ShopLayerSelector final : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  engine::Ref<engine::Animator> TabAnimation;
  std::int32_t ID = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("TabAnimation", &ShopLayerSelector::TabAnimation);
  }

  void SetController(ShopPanel& controller) { _controller = &controller; }
  void Show();
  void Hide();
  bool IsShown() const { return _shown; }

  void OnPointerDown(const engine::PointerEventData& data) override;

 private:
  engine::Ref<ShopPanel> _controller;
  bool _shown = false;
};

}  // namespace gameui
