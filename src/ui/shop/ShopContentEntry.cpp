/*
 * Fills an entry from either catalogue; IsBullet picks which item counts, and the other keeps its
 * old data.
 */
#include "ui/shop/ShopContentEntry.h"

namespace gameui {

void ShopContentEntry::Set(const economy::BulletData& bullet, bool acquired) {
  Bullet = bullet;
  Acquired = acquired;
  IsBullet = true;
}

void ShopContentEntry::Set(const economy::SlinghshotData& slingshot, bool acquired) {
  SlingShot = slingshot;
  Acquired = acquired;
  IsBullet = false;
}

}  // namespace gameui
