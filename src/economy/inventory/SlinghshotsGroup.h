#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "economy/inventory/ItemViews.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Sprite.h"

namespace economy {

// One slingshot of the catalogue. ID is its position in the catalogue, as for balls.
struct SlinghshotData {
  std::int32_t ID = 0;
  std::int32_t Price = 0;
  bool IsRewarded = false;
  SlingshotViewTemplate View;
  // The model shown in the shop's item preview.
  engine::Ref<engine::Object> PreviewObject;
  std::shared_ptr<engine::Sprite> Icon;

  template <class D>
  static void Describe(D& d) {
    d.Field("ID", &SlinghshotData::ID);
    d.Field("Price", &SlinghshotData::Price);
    d.Field("IsRewarded", &SlinghshotData::IsRewarded);
    d.Field("View", &SlinghshotData::View);
    d.Field("PreviewObject", &SlinghshotData::PreviewObject);
    d.Field("Icon", &SlinghshotData::Icon);
  }
};

class SlinghshotsGroup final : public engine::Asset {
 public:
  std::vector<SlinghshotData> Slingshots;

  template <class D>
  static void Describe(D& d) {
    d.Field("Slingshots", &SlinghshotsGroup::Slingshots);
  }

  void OnLoaded() override;
};

}  // namespace economy
