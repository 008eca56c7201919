#pragma once

#include <cstdint>
#include <memory>

#include "economy/inventory/BulletsGroup.h"
#include "economy/inventory/SlinghshotsGroup.h"

namespace gameui {

// One line of a shop tab: a ball or a slingshot of the catalogues, and whether the player
// owns it.
class ShopContentEntry {
 public:
  ShopContentEntry() = default;
  ShopContentEntry(const economy::BulletData& bullet, bool acquired) { Set(bullet, acquired); }
  ShopContentEntry(const economy::SlinghshotData& slingshot, bool acquired) {
    Set(slingshot, acquired);
  }

  void Set(const economy::BulletData& bullet, bool acquired);
  void Set(const economy::SlinghshotData& slingshot, bool acquired);

  bool Acquired = false;
  bool IsBullet = false;
  economy::SlinghshotData SlingShot;
  economy::BulletData Bullet;

  bool isRewarded() const { return IsBullet ? Bullet.IsRewarded : SlingShot.IsRewarded; }
  std::int32_t Price() const { return IsBullet ? Bullet.Price : SlingShot.Price; }
  std::int32_t ID() const { return IsBullet ? Bullet.ID : SlingShot.ID; }
  const std::shared_ptr<engine::Sprite>& Icon() const {
    return IsBullet ? Bullet.Icon : SlingShot.Icon;
  }
};

}  // namespace gameui
