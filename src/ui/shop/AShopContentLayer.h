#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/inventory/PlayerInventory.h"
#include "engine/core/Behaviour.h"
#include "ui/shop/ShopContentEntry.h"

namespace gameui {

class ShopContentBox;
class ShopPanel;

// The contents of one shop tab: its entries, built once, and its title.
class AShopContentLayer : public engine::Behaviour {
 public:
  // Refreshes which entries the player owns, then shows them and the title in `contentBox`.
  virtual void Show(ShopContentBox& contentBox);
  virtual void Hide(ShopContentBox& contentBox);
  // Keeps the inventory and builds the entries.
  virtual void Init(ShopPanel& controller, std::shared_ptr<economy::PlayerInventory> inventory);

  const std::vector<ShopContentEntry>& Entries() const { return _entries; }
  const std::string& Title() const { return _title; }

 protected:
  template <class D>
  static void DescribeTitle(D& d) {
    d.Field("_title", &AShopContentLayer::_title);
  }
  virtual void BuildEntries() = 0;
  // Appends the catalogue's balls (or slingshots) whose IsRewarded is `rewarded`, cheapest
  // first; equal prices keep their catalogue order.
  void AddBullets(const std::vector<economy::BulletData>& from, bool rewarded);
  void AddSlingshots(const std::vector<economy::SlinghshotData>& from, bool rewarded);
  bool Owns(const ShopContentEntry& entry) const;

  std::vector<ShopContentEntry> _entries;
  std::shared_ptr<economy::PlayerInventory> _playerInventory;
  std::string _title;
};

// The balls sold in the shop.
class BallsLayers final : public AShopContentLayer {
 public:
  BallsLayers() { _title = "球"; }
  template <class D>
  static void Describe(D& d) {
    DescribeTitle(d);
    d.Field("_bullets", &BallsLayers::_bullets);
  }

 protected:
  void BuildEntries() override;

 private:
  std::shared_ptr<economy::BulletsGroup> _bullets;
};

// The slingshots sold in the shop.
class SlingshotsLayer final : public AShopContentLayer {
 public:
  SlingshotsLayer() { _title = "弹弓"; }
  template <class D>
  static void Describe(D& d) {
    DescribeTitle(d);
    d.Field("_slingShots", &SlingshotsLayer::_slingShots);
  }

 protected:
  void BuildEntries() override;

 private:
  std::shared_ptr<economy::SlinghshotsGroup> _slingShots;
};

// The items found only in boxes: balls first, then slingshots. Never sold.
class BonusItemsLayers final : public AShopContentLayer {
 public:
  BonusItemsLayers() { _title = "在箱子里找到"; }
  template <class D>
  static void Describe(D& d) {
    DescribeTitle(d);
    d.Field("_bullets", &BonusItemsLayers::_bullets);
    d.Field("_slingShots", &BonusItemsLayers::_slingShots);
  }

 protected:
  void BuildEntries() override;

 private:
  std::shared_ptr<economy::BulletsGroup> _bullets;
  std::shared_ptr<economy::SlinghshotsGroup> _slingShots;
};

}  // namespace gameui
