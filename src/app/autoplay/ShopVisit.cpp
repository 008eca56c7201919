/*
 * Picks the next control to press so that the bot opens the shop, buys something it can afford and
 * leaves again. Each call to NextPress looks at the active screens afresh and returns one control,
 * or null when there is nothing to press; the caller does the pressing. What has to survive
 * between calls is kept in members: whether the shop was visited, the entry whose card was pressed
 * last, and the text of what was bought. A purchase is therefore confirmed only on a later call,
 * when the pressed entry reads as acquired.
 */
#include "app/autoplay/ShopVisit.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "core/container/ProjectContainer.h"
#include "core/container/SceneContainer.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/wallets/WalletsFacade.h"
#include "ecs/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/world/HudComponents.h"
#include "ui/core/ECSUIScreen.h"
#include "ui/core/ScreenComponents.h"
#include "ui/core/ShowScreenButton.h"
#include "ui/shop/ShopContentItem.h"
#include "ui/shop/ShopPanel.h"

namespace app {
namespace {

using UICoreECS::Layers;

// Without a scene container or a wallet in it the player counts as having 0 coins.
int Coins() {
  std::shared_ptr<economy::WalletsFacade> wallets;
  if (auto* scene = core::SceneContainer::Instance()) scene->TryGetComponent(wallets);
  return wallets ? wallets->Player().Amount() : 0;
}

// Rewarded entries are left out whatever their price. The price may equal the coins: 100 is
// affordable with 100.
bool Affordable(const gameui::ShopContentEntry& entry, int coins) {
  return !entry.Acquired && !entry.isRewarded() && entry.Price() <= coins;
}

// Returns INT_MAX when nothing qualifies, which callers can compare like a price too high to pay.
// With prices 50 (owned), 80 and 120 the result is 80.
template <class Items>
int CheapestNew(const Items& items, const std::vector<std::int32_t>& owned) {
  int cheapest = INT_MAX;
  for (const auto& item : items)
    if (!item.IsRewarded && std::find(owned.begin(), owned.end(), item.ID) == owned.end())
      cheapest = std::min(cheapest, item.Price);
  return cheapest;
}

// The cheapest ball or slingshot for sale that the player lacks.
int CheapestNewItem() {
  std::shared_ptr<economy::PlayerInventory> inventory;
  std::shared_ptr<economy::BulletsGroup> bullets;
  std::shared_ptr<economy::SlinghshotsGroup> slingshots;
  if (auto* project = core::ProjectContainer::Instance()) {
    project->TryGetComponent(inventory);
    project->TryGetComponent(bullets);
    project->TryGetComponent(slingshots);
  }
  // All three are needed to tell what is new; if one is absent, the answer is the same as for
  // nothing on sale.
  if (!inventory || !bullets || !slingshots) return INT_MAX;
  return std::min(CheapestNew(bullets->Bullets, inventory->PurchasedBullets),
                  CheapestNew(slingshots->Slingshots, inventory->PurchasedSlingshots));
}

// The first button of `screen` that shows the pop-up `id` (or hides the pop-ups, -100).
engine::RectTransform* PopUpButton(UICoreECS::ECSUIScreen& screen, int id) {
  // Layer and ID must both match, as the ID alone would also accept a button that targets another
  // layer.
  for (auto* button : screen.GetObject().GetComponentsInChildren<UICoreECS::ShowScreenButton>())
    if (button->TargetLayer() == static_cast<int32_t>(Layers::PopUps) && button->TargetID() == id)
      return button->GetComponent<engine::RectTransform>();
  return nullptr;
}

}  // namespace

// Buttons that hide the pop-ups count too when they target that layer, not only those that open
// one.
bool ShopVisit::IsPopUpButton(const engine::Button& button) {
  auto* opener = button.GetComponent<UICoreECS::ShowScreenButton>();
  return opener && opener->TargetLayer() == static_cast<int32_t>(Layers::PopUps);
}

// Empties the text as it hands it over. InShop starts no purchase while the text is non-empty, so
// taking it also allows the next one.
std::string ShopVisit::TakeBought() {
  return std::exchange(_bought, {});
}

engine::RectTransform* ShopVisit::NextPress(ecs::World& world) {
  UICoreECS::ECSUIScreen* tts = nullptr;
  for (ecs::Entity e : world.Filter<ecs::Inc<UICoreECS::UIScreen>>()) {
    const auto& screen = world.Get<UICoreECS::UIScreen>(e);
    if (!screen.Active) continue;
    // An open shop decides at once, even if the TTS screen under it is active and was met earlier
    // in the loop.
    if (screen.Is(UICoreECS::PopUpScreens::Shop) && screen.Screen)
      return InShop(world, *screen.Screen);
    if (screen.Is(UICoreECS::MainScreens::TTS)) tts = screen.Screen.Get();
  }
  // The visited flag is tested before the prices, so the inventory is not searched again after a
  // visit.
  if (!tts || _visited || CheapestNewItem() > Coins()) return nullptr;
  // Set before the button is looked up, so a screen without a shop button is not searched again
  // while the flag stays set.
  _visited = true;
  return PopUpButton(*tts, static_cast<int>(UICoreECS::PopUpScreens::Shop));
}

engine::RectTransform* ShopVisit::InShop(ecs::World& world, UICoreECS::ECSUIScreen& shop) {
  _visited = true;
  // The entry pressed on an earlier call shows here whether the purchase went through.
  if (_pending && _pending->Acquired) {
    _bought += (_bought.empty() ? "bought " : ", ") + _pendingName;
    _pending = nullptr;
  }
  ecs::Entity view = world.Filter<ecs::Inc<game::ShopPanelView>>().First();
  gameui::ShopPanel* panel =
      world.IsAlive(view) ? world.Get<game::ShopPanelView>(view).View.Get() : nullptr;
  // Leaves _pending as it is, so an unconfirmed purchase is still checked on the next call.
  if (!panel || !panel->ContentBox) return nullptr;
  const int coins = Coins();
  // One purchase a visit: the current tab's cheapest new item, else the slingshots' tab.
  if (!_pending && _bought.empty()) {
    for (const auto& ref : panel->ContentBox->Items()) {
      gameui::ShopContentItem* card = ref.Get();
      // The first card in the box's order that passes is taken; empty, hidden or entryless ones
      // are skipped.
      if (!card || !card->Shown || !card->Entry() || !Affordable(*card->Entry(), coins)) continue;
      _pending = card->Entry();
      const engine::Object* model =
          _pending->IsBullet ? _pending->Bullet.View.Get() : _pending->SlingShot.View.Get();
      _pendingName = model ? model->Name() : "an item";
      return card->GetComponent<engine::RectTransform>();
    }
    // The tab is pressed only if it is not the current one and holds something affordable.
    // _pending stays null here, so the next call can pick a card from the newly shown tab.
    constexpr int kSlingshots = 1;
    if (panel->CurrentLayer != kSlingshots &&
        kSlingshots < static_cast<int>(panel->ContentLayers.size()))
      for (const auto& entry : panel->ContentLayers[kSlingshots]->Entries())
        if (Affordable(entry, coins))
          return panel->Selectors[kSlingshots]->GetComponent<engine::RectTransform>();
  }
  // Reached after a purchase, after a press that acquired nothing, or with nothing affordable; in
  // each case the pending entry is dropped and the shop's hide button is next.
  _pending = nullptr;
  return PopUpButton(shop, UICoreECS::kHideScreenID);
}

}  // namespace app
