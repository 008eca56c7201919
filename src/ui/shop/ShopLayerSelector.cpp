/*
 * Reports a tab press to the panel by index and plays the tab's animations; a repeated Show does
 * not restart its animation.
 */
#include "ui/shop/ShopLayerSelector.h"

#include "ui/shop/ShopPanel.h"

namespace gameui {

void ShopLayerSelector::Show() {
  if (_shown) return;
  _shown = true;
  if (engine::Animator* animator = TabAnimation.Get()) animator->Play("Show", 0, 0);
}

void ShopLayerSelector::Hide() {
  _shown = false;
  if (engine::Animator* animator = TabAnimation.Get()) animator->Play("Hide", 0, 0);
}

void ShopLayerSelector::OnPointerDown(const engine::PointerEventData&) {
  if (ShopPanel* controller = _controller.Get()) controller->ShowLayer(ID);
}

}  // namespace gameui
