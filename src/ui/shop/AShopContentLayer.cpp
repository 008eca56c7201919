/*
 * Builds the item lists of the shop's layers and hands them to the content box. Init empties the
 * list and lets the subclass's BuildEntries fill it through AddBullets and AddSlingshots; Show
 * then refreshes ownership and passes the list on. The subclasses differ in which catalogues they
 * read and whether they take the rewarded items or the others.
 */
#include "ui/shop/AShopContentLayer.h"

#include <algorithm>

#include "ui/shop/ShopContentBox.h"

namespace gameui {

namespace {

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

template <class Data>
std::vector<Data> CheapestFirst(const std::vector<Data>& from, bool rewarded) {
  std::vector<Data> picked;
  for (const Data& item : from)
    if (item.IsRewarded == rewarded) picked.push_back(item);
  // Stable, so equal prices keep their catalogue order: 300, 100, 300 becomes 100, then the first
  // 300, then the second.
  std::stable_sort(picked.begin(), picked.end(),
                   [](const Data& a, const Data& b) { return a.Price < b.Price; });
  return picked;
}

}  // namespace

void AShopContentLayer::Init(ShopPanel&, std::shared_ptr<economy::PlayerInventory> inventory) {
  _playerInventory = std::move(inventory);
  // Lets a second Init rebuild the list instead of appending to it. The inventory is stored first
  // because BuildEntries already asks Owns.
  _entries.clear();
  BuildEntries();
}

void AShopContentLayer::Show(ShopContentBox& contentBox) {
  // Each entry holds a copy of the answer, which may be out of date if the inventory has changed
  // since Init.
  for (ShopContentEntry& entry : _entries) entry.Acquired = Owns(entry);
  contentBox.SetItems(_entries, static_cast<int>(_entries.size()));
  contentBox.SetTitle(_title);
}

void AShopContentLayer::Hide(ShopContentBox&) {}

void AShopContentLayer::AddBullets(const std::vector<economy::BulletData>& from, bool rewarded) {
  for (const economy::BulletData& bullet : CheapestFirst(from, rewarded)) {
    _entries.emplace_back(bullet, false);
    // Owns reads the kind and ID from the finished entry, so the entry starts as not acquired and
    // is corrected here.
    _entries.back().Acquired = Owns(_entries.back());
  }
}

void AShopContentLayer::AddSlingshots(const std::vector<economy::SlinghshotData>& from,
                                      bool rewarded) {
  for (const economy::SlinghshotData& slingshot : CheapestFirst(from, rewarded)) {
    _entries.emplace_back(slingshot, false);
    _entries.back().Acquired = Owns(_entries.back());
  }
}

bool AShopContentLayer::Owns(const ShopContentEntry& entry) const {
  if (!_playerInventory) return false;
  // Bullets and slingshots have separate lists, so owning bullet 3 does not mark slingshot 3 as
  // owned.
  return entry.IsBullet ? Contains(_playerInventory->PurchasedBullets, entry.Bullet.ID)
                        : Contains(_playerInventory->PurchasedSlingshots, entry.SlingShot.ID);
}

void BallsLayers::BuildEntries() {
  if (!_bullets) return;
  _bullets->OnEnable();
  AddBullets(_bullets->Bullets, false);
}

void SlingshotsLayer::BuildEntries() {
  if (_slingShots) AddSlingshots(_slingShots->Slingshots, false);
}

void BonusItemsLayers::BuildEntries() {
  if (_bullets) {
    _bullets->OnEnable();
    AddBullets(_bullets->Bullets, true);
  }
  // Each call sorts only its own items, so every rewarded bullet comes before the first slingshot,
  // whatever the prices.
  if (_slingShots) AddSlingshots(_slingShots->Slingshots, true);
}

}  // namespace gameui
