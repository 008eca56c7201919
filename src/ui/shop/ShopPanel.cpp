/*
 * Connects the shop's tabs, list and preview. Init hands the same inventory to the list and the
 * layers and gives each selector its index, which a press sends back to ShowLayer. ShowLayer
 * closes the open tab, opens the new one and then previews its item in use.
 */
#include "ui/shop/ShopPanel.h"

#include <string>

#include "ecs/World.h"
#include "engine/core/Log.h"
#include "game/world/HudComponents.h"
#include "ui/rewards/RewardOffers.h"

namespace gameui {

void ShopPanel::Init(ecs::World& world, ecs::Entity screen) {
  world.Add<game::ShopPanelView>(screen).View = this;
  auto inventory = FromProject<economy::PlayerInventory>();
  if (!inventory)
    engine::Log::Error("ShopPanel on " + GetObject().Name() +
                       ": no PlayerInventory in the project container; the shop lists nothing");
  if (ShopContentBox* box = ContentBox.Get()) box->Init(inventory);
  for (const auto& layer : ContentLayers)
    if (AShopContentLayer* l = layer.Get()) l->Init(*this, inventory);
  for (std::size_t i = 0; i < Selectors.size(); ++i)
    if (ShopLayerSelector* selector = Selectors[i].Get()) {
      selector->SetController(*this);
      // The selector's place in the list is its tab id, so Selectors and ContentLayers must keep
      // matching order.
      selector->ID = static_cast<std::int32_t>(i);
    }
  if (Selectors.size() != ContentLayers.size())
    engine::Log::Error("ShopPanel on " + GetObject().Name() + ": " +
                       std::to_string(Selectors.size()) + " selectors for " +
                       std::to_string(ContentLayers.size()) + " content layers");
}

void ShopPanel::Show() {
  // CurrentLayer survives Hide, so reopening first closes the tab left open: from 2, layer 2 is
  // hidden and layer 0 shown.
  ShowLayer(0);
  if (ShopContentBox* box = ContentBox.Get()) box->Show();
}

void ShopPanel::Hide() {
  if (ShopContentBox* box = ContentBox.Get()) box->Hide();
}

void ShopPanel::ShowLayer(std::int32_t id) {
  ShopContentBox* box = ContentBox.Get();
  const auto count = static_cast<std::int32_t>(ContentLayers.size());
  // An id without a layer changes nothing, so the open tab stays.
  if (!box || id < 0 || id >= count) return;
  if (CurrentLayer >= 0 && CurrentLayer < count) {
    if (AShopContentLayer* layer = ContentLayers[CurrentLayer].Get()) layer->Hide(*box);
    if (CurrentLayer < static_cast<std::int32_t>(Selectors.size()))
      if (ShopLayerSelector* selector = Selectors[CurrentLayer].Get()) selector->Hide();
  }
  CurrentLayer = id;
  if (id < static_cast<std::int32_t>(Selectors.size()))
    if (ShopLayerSelector* selector = Selectors[id].Get()) selector->Show();
  if (AShopContentLayer* layer = ContentLayers[id].Get()) {
    layer->Show(*box);
    box->PreviewInUse(layer->Entries(), static_cast<int>(layer->Entries().size()));
  }
}

}  // namespace gameui
