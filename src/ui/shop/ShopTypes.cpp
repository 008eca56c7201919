/*
 * Registers the shop's component types under their class names and exposes the panel's Show and
 * Hide by name. Of the content layers only the three concrete tabs are registered, as their base
 * is abstract.
 */
#include "ui/shop/ShopTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/core/UIEvent.h"
#include "ui/shop/AShopContentLayer.h"
#include "ui/shop/PreviewGroup.h"
#include "ui/shop/PreviewSlot.h"
#include "ui/shop/ShopContentBox.h"
#include "ui/shop/ShopContentItem.h"
#include "ui/shop/ShopLayerSelector.h"
#include "ui/shop/ShopPanel.h"

namespace gameui {

void RegisterShopTypes(engine::TypeRegistry& r) {
  using UICoreECS::UIEventMethods;
  r.Component<ShopPanel>("ShopPanel");
  r.Component<ShopLayerSelector>("ShopLayerSelector");
  r.Component<BallsLayers>("BallsLayers");
  r.Component<SlingshotsLayer>("SlingshotsLayer");
  r.Component<BonusItemsLayers>("BonusItemsLayers");
  r.Component<ShopContentBox>("ShopContentBox");
  r.Component<ShopContentItem>("ShopContentItem");
  r.Component<PreviewGroup>("PreviewGroup");
  r.Component<PreviewSlot>("PreviewSlot");

  // Tabs and cards need no binding here, as they take pointer presses through their own handlers.
  UIEventMethods::Register<ShopPanel>("Show", &ShopPanel::Show);
  UIEventMethods::Register<ShopPanel>("Hide", &ShopPanel::Hide);
}

}  // namespace gameui
