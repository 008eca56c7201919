#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "economy/inventory/ItemViews.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Sprite.h"

namespace economy {

// One ball of the catalogue. ID is its position in the catalogue: the inventory stores ids
// and reads them back as positions.
struct BulletData {
  std::int32_t ID = 0;
  std::int32_t Price = 0;
  // Won from chests, never sold; the others are sold in the shop and offered by gift boxes.
  bool IsRewarded = false;
  BulletViewTemplate View;
  std::shared_ptr<engine::Sprite> Icon;

  template <class D>
  static void Describe(D& d) {
    d.Field("ID", &BulletData::ID);
    d.Field("Price", &BulletData::Price);
    d.Field("IsRewarded", &BulletData::IsRewarded);
    d.Field("View", &BulletData::View);
    d.Field("Icon", &BulletData::Icon);
  }
};

// The ball catalogue. `bullets` is the authored list; code reads `Bullets`, a copy made once
// when the asset is first enabled.
class BulletsGroup final : public engine::Asset {
 public:
  std::vector<BulletData> bullets;
  std::vector<BulletData> Bullets;

  template <class D>
  static void Describe(D& d) {
    d.Field("bullets", &BulletsGroup::bullets);
  }

  // Creates `Bullets` if it does not exist yet; later calls leave it as it is.
  void OnEnable();
  void OnLoaded() override;

 private:
  bool _enabled = false;
};

}  // namespace economy
