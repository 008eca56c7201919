#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/inventory/PlayerInventory.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/shop/ShopContentEntry.h"

namespace gameui {

class PreviewGroup;
class ShopContentItem;

// The list of the open shop tab: a pool of item cards laid out in a grid, the tab's title,
// the art the cards share, and the item preview.
class ShopContentBox final : public engine::Behaviour {
 public:
  // Pool size made up front.
  static constexpr int kPooledItems = 6;

  std::shared_ptr<engine::Material> LockedItem;
  std::shared_ptr<engine::Material> UnlockedItem;
  std::shared_ptr<engine::Sprite> UnequippedIcon;
  std::shared_ptr<engine::Sprite> EquippedIcon;
  std::shared_ptr<economy::PlayerInventory> PlayerInventory;

  template <class D>
  static void Describe(D& d) {
    d.Field("LockedItem", &ShopContentBox::LockedItem);
    d.Field("UnlockedItem", &ShopContentBox::UnlockedItem);
    d.Field("UnequippedIcon", &ShopContentBox::UnequippedIcon);
    d.Field("EquippedIcon", &ShopContentBox::EquippedIcon);
    d.Field("_title", &ShopContentBox::_title);
    d.Field("_shopContentUpEdge", &ShopContentBox::_shopContentUpEdge);
    d.Field("_shopContentItemTemplate", &ShopContentBox::_shopContentItemTemplate);
    d.Field("_shopContentItemsParent", &ShopContentBox::_shopContentItemsParent);
    d.Field("_columns", &ShopContentBox::_columns);
    d.Field("_cellSize", &ShopContentBox::_cellSize);
  }

  // Makes the pool, keeps the inventory and finds the preview in the scene container.
  void Init(std::shared_ptr<economy::PlayerInventory> inventory);
  // Shows the first `amount` entries, hides the rest of the pool, and grows it when short.
  // The entries must outlive the cards: they keep pointers to them.
  void SetItems(std::vector<ShopContentEntry>& entries, int amount);
  void SetTitle(const std::string& text);
  // Previews the entry in use among the first `amount`, else the first one.
  void PreviewInUse(const std::vector<ShopContentEntry>& entries, int amount);
  void Show();
  void Hide();
  // Redraws every shown card.
  void UpdateUI();
  void DoPreview(const ShopContentEntry& entry);
  // A press on a shown card: selects an owned item, buys an affordable one. True when the
  // item is now in use.
  bool Press(ShopContentEntry& entry);

  bool InUse(const ShopContentEntry& entry) const;
  const std::vector<engine::Ref<ShopContentItem>>& Items() const { return _items; }
  PreviewGroup* Preview() const { return _preview.Get(); }
  engine::Text* TitleText() const { return _title.Get(); }

 private:
  ShopContentItem* NewItem();
  void Place(ShopContentItem& item, int index) const;
  bool Buy(ShopContentEntry& entry);
  void Select(const ShopContentEntry& entry);

  engine::Ref<engine::Text> _title;
  engine::TransformRef _shopContentUpEdge;
  std::vector<engine::Ref<ShopContentItem>> _items;
  engine::Ref<ShopContentItem> _shopContentItemTemplate;
  engine::TransformRef _shopContentItemsParent;
  engine::Ref<PreviewGroup> _preview;
  // The grid the cards fill, row by row from the top of the items parent (canvas units).
  int _columns = 3;
  engine::Vec2 _cellSize{300, 300};
};

}  // namespace gameui
