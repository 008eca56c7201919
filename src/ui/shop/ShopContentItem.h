#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "ui/shop/ShopContentEntry.h"

namespace gameui {

class ShopContentBox;

// One card of the shop list: the item's icon on an in-use or not-in-use background, and its
// price while it can still be bought. Pressing it selects or buys the item.
class ShopContentItem final : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  bool Shown = false;

  template <class D>
  static void Describe(D& d) {
    d.Field("_viewGroup", &ShopContentItem::_viewGroup);
    d.Field("_root", &ShopContentItem::_root);
    d.Field("_itemIcon", &ShopContentItem::_itemIcon);
    d.Field("_background", &ShopContentItem::_background);
    d.Field("_priceBox", &ShopContentItem::_priceBox);
    d.Field("_price", &ShopContentItem::_price);
  }

  void Init(ShopContentBox& contentBox, engine::TransformRef upEdge);
  // Binds the card to `entry` (the layer's own, which a purchase marks owned) and pops it in.
  void Show(ShopContentEntry& entry);
  void Hide();
  // Hides even a card that was never shown (the pool's fresh cards).
  void ForceHide();
  void UpdateView();

  ShopContentEntry* Entry() const { return _currentEntry; }
  engine::Image* Icon() const { return _itemIcon.Get(); }
  engine::Image* Background() const { return _background.Get(); }
  engine::Object* PriceBox() const { return _priceBox.Get(); }
  engine::Text* PriceText() const { return _price.Get(); }

  void Update() override;
  void OnPointerDown(const engine::PointerEventData& data) override;

 private:
  void Pop();

  engine::Ref<engine::CanvasGroup> _viewGroup;
  engine::TransformRef _root;
  engine::Ref<engine::Image> _itemIcon;
  engine::Ref<engine::Image> _background;
  engine::Ref<engine::Object> _priceBox;
  engine::Ref<engine::Text> _price;
  engine::Ref<ShopContentBox> _contentBox;
  ShopContentEntry* _currentEntry = nullptr;
  engine::TransformRef _shopContentUpEdge;
};

}  // namespace gameui
