#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"

namespace UICoreECS {

class ECSUIScreen;

struct ScreenIDEntry {
  int32_t ID = 0;
  engine::Ref<ECSUIScreen> Screen;  // The template to instantiate (a prefab's root screen).

  template <class D>
  static void Describe(D& d) {
    d.Field("ID", &ScreenIDEntry::ID);
    d.Field("Screen", &ScreenIDEntry::Screen);
  }
};

struct ScreenCollectionLayer {
  int32_t LayerID = 0;
  std::vector<ScreenIDEntry> Screens;

  template <class D>
  static void Describe(D& d) {
    d.Field("LayerID", &ScreenCollectionLayer::LayerID);
    d.Field("Screens", &ScreenCollectionLayer::Screens);
  }

  // The template of the first entry with that id, or null.
  ECSUIScreen* GetScreen(int32_t id) const;
};

// Which template each (layer, id) instantiates.
class ScreensCollection final : public engine::Asset {
 public:
  std::vector<ScreenCollectionLayer> Layers;

  template <class D>
  static void Describe(D& d) {
    d.Field("Layers", &ScreensCollection::Layers);
  }

  // The template for id in the first layer with that LayerID, or null if either is missing.
  ECSUIScreen* GetScreen(int32_t id, int32_t layer) const;
};

}  // namespace UICoreECS
