#pragma once

#include <cstdint>
#include <vector>

#include "ui/core/AUIEntity.h"
#include "ui/shop/AShopContentLayer.h"
#include "ui/shop/ShopContentBox.h"
#include "ui/shop/ShopLayerSelector.h"

namespace gameui {

// The shop pop-up: tabs of balls, slingshots and items found in boxes over one list, with
// the selected item turning in the preview. Opening it always opens the first tab.
class ShopPanel final : public UICoreECS::AUIEntity {
 public:
  engine::Ref<ShopContentBox> ContentBox;
  std::vector<engine::Ref<ShopLayerSelector>> Selectors;
  // In the order of Selectors.
  std::vector<engine::Ref<AShopContentLayer>> ContentLayers;
  // The open tab; -1 before the first opening.
  std::int32_t CurrentLayer = -1;

  template <class D>
  static void Describe(D& d) {
    d.Field("ContentBox", &ShopPanel::ContentBox);
    d.Field("Selectors", &ShopPanel::Selectors);
    d.Field("ContentLayers", &ShopPanel::ContentLayers);
  }

  // Puts a game::ShopPanelView of this panel on the screen entity and prepares the list, the
  // tabs and their selectors.
  void Init(ecs::World& world, ecs::Entity screen) override;
  void Show();
  void Hide();
  void ShowLayer(std::int32_t id);
};

}  // namespace gameui
