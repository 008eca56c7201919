/*
 * Looks up a screen template by linear search, first for the layer and then for the id inside it.
 * The search ends with the first matching layer, even if that one lacks the id.
 */
#include "ui/core/ScreensCollection.h"

#include "ui/core/ECSUIScreen.h"

namespace UICoreECS {

ECSUIScreen* ScreenCollectionLayer::GetScreen(int32_t id) const {
  for (const ScreenIDEntry& entry : Screens)
    if (entry.ID == id) return entry.Screen.Get();
  return nullptr;
}

ECSUIScreen* ScreensCollection::GetScreen(int32_t id, int32_t layer) const {
  for (const ScreenCollectionLayer& l : Layers)
    if (l.LayerID == layer) return l.GetScreen(id);
  return nullptr;
}

}  // namespace UICoreECS
