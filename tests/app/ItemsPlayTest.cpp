/*
 * Plays the shop and the gift box end to end in the headless game, then boots again on the same
 * data directory to check that what was gained is kept. Two input backends feed the game: the
 * fixture's finger, which taps objects the test looks up, and a bot that plays only while its
 * Playing flag is set. Each test lets the bot win until a condition holds, switches it off, then
 * taps and compares wallet and inventory. The bot must be off during those steps, or its own
 * touches would mix with the test's.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ItemsPlay.h"
#include "PlayFixture.h"
#include "app/autoplay/AutoPlayer.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/rewards/BoxRewardGenerator.h"
#include "engine/ui/RectTransform.h"
#include "game/world/HudComponents.h"
#include "ui/boxreward/BoxRewardUI.h"
#include "ui/core/ECSUIScreen.h"
#include "ui/shop/PreviewGroup.h"
#include "ui/shop/ShopContentItem.h"
#include "ui/shop/ShopPanel.h"

namespace {

using itemstest::BotHand;
using UICoreECS::MainScreens;
using UICoreECS::PopUpScreens;

// Searches depth first, the root itself included, so with repeated names the first in child order
// wins. Null when nothing matches.
engine::Object* FindNamed(engine::Object& root, const std::string& name) {
  if (root.Name() == name) return &root;
  for (const auto& child : root.Children())
    if (engine::Object* found = FindNamed(*child, name)) return found;
  return nullptr;
}

// A player who wins levels, spends the coins in the shop and takes what the gift box holds,
// all by touching the screen.
class ItemsPlay : public playtest::PlayRound {
 protected:
  // Rewards are granted at once: these plays are about what the shop and the box give; the ad
  // network's own plays are in AdsPlayTest.
  void Boot() {
    PlayRound::Boot([](app::CommandLine& cl) { cl.NoAds = true; });
  }
  // The bot is built on a running host, so Boot comes first. The host takes ownership of the hand
  // and the test keeps a plain pointer to switch it on and off. It starts switched off.
  void BootWithBot() {
    Boot();
    auto hand = std::make_unique<BotHand>(*host);
    bot = hand.get();
    host->AddInputBackend(std::move(hand));
  }
  // The bot plays until a level waits to be started with at least `coins` coins; it stops
  // before it would shop itself.
  void WinUntilCoins(int coins) {
    bot->Playing = true;
    // The screen test matters as much as the coins: the wallet may reach the sum while a round is
    // still ending, and the shop button is looked up on this screen. Until checks before it steps,
    // so a condition that already holds costs no frame.
    ASSERT_TRUE(Until(
        [&] { return ScreenActive(MainScreens::TTS) && Wallets().Player().Amount() >= coins; },
        12000))
        << "never won " << coins << " coins";
    bot->Playing = false;
    Frames(2);  // A tap the bot began ends.
  }
  // A tap, and the frame its effect takes to show.
  void TapAt(engine::Object& object) {
    TapObject(object);
    // TapObject has already stepped one frame for the press and one for the release, so four pass
    // in all.
    Frames(2);
  }
  // Unlike ScreenActive, this also finds a screen that is not active; it only needs the screen's
  // object to exist. Callers that need it showing must check that themselves.
  engine::Object* ScreenObject(UICoreECS::ScreenId auto id) {
    ecs::World& w = *host->World();
    for (ecs::Entity e : w.Filter<ecs::Inc<UICoreECS::UIScreen>>())
      if (const auto& screen = w.Get<UICoreECS::UIScreen>(e); screen.Is(id) && screen.Screen)
        return &screen.Screen->GetObject();
    return nullptr;
  }
  gameui::ShopPanel* OpenShop() {
    engine::Object* tts = ScreenObject(MainScreens::TTS);
    engine::Object* button = tts ? FindNamed(*tts, "ShopButton") : nullptr;
    if (!button) return nullptr;
    TapAt(*button);
    // The panel is handed out only once the popup is really up, so a null result covers both a
    // missing button and a tap that opened nothing.
    if (!ScreenActive(PopUpScreens::Shop)) return nullptr;
    ecs::World& w = *host->World();
    return w.Get<game::ShopPanelView>(w.Filter<ecs::Inc<game::ShopPanelView>>().First()).View.Get();
  }
  gameui::ShopContentItem* BallCard(gameui::ShopPanel& shop, int id) {
    // Cards not shown are passed over before their entry is read. The IsBullet test keeps another
    // kind of item with the same ID from being taken for the ball.
    for (const auto& card : shop.ContentBox->Items())
      if (card->Shown && card->Entry()->IsBullet && card->Entry()->ID() == id) return card.Get();
    return nullptr;
  }
  void CloseShop(gameui::ShopPanel& shop) {
    TapAt(*FindNamed(shop.GetObject(), "Close"));
    EXPECT_FALSE(ScreenActive(PopUpScreens::Shop));
  }
  gameui::BoxRewardUI* ShownBoxReward() { return itemstest::ShownBoxReward(host->World()); }
  std::shared_ptr<economy::PlayerInventory> Inventory() {
    return core::ProjectContainer::Instance()->Component<economy::PlayerInventory>();
  }

  // Owned by the host, so it is valid only until the host is reset; a plain Boot afterwards does
  // not renew it.
  BotHand* bot = nullptr;
};

TEST_F(ItemsPlay, CoinsWonBuyTheCheapestBallWhichTheNextLevelShootsAndARestartKeeps) {
  BootWithBot();
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }));
  auto inventory = Inventory();
  auto bullets = core::ProjectContainer::Instance()->Component<economy::BulletsGroup>();
  const auto& owned = inventory->PurchasedBullets;
  const economy::BulletData* cheapest = nullptr;
  // Skips balls that come only as rewards and those already owned. The strict comparison keeps the
  // first of several at the same price. The pointer leads into the group's own list, which the
  // shared pointer above keeps alive through the restart below.
  for (const auto& b : bullets->Bullets)
    if (!b.IsRewarded && std::find(owned.begin(), owned.end(), b.ID) == owned.end() &&
        (!cheapest || b.Price < cheapest->Price))
      cheapest = &b;
  ASSERT_TRUE(cheapest) << "every ball for sale is owned";

  // A new player's coins do not buy it: nothing is spent.
  const int none = Wallets().Player().Amount();
  // Makes sure the tap below is refused for lack of coins; with enough of them the checks after it
  // would mean nothing.
  ASSERT_LT(none, cheapest->Price);
  gameui::ShopPanel* shop = OpenShop();
  ASSERT_TRUE(shop);
  ASSERT_TRUE(BallCard(*shop, cheapest->ID));
  TapAt(BallCard(*shop, cheapest->ID)->GetObject());
  EXPECT_EQ(Wallets().Player().Amount(), none);
  EXPECT_FALSE(BallCard(*shop, cheapest->ID)->Entry()->Acquired);
  EXPECT_NE(inventory->SelectedBulletID, cheapest->ID);
  CloseShop(*shop);

  // The coins won pay for it.
  WinUntilCoins(cheapest->Price);
  // Read again after the bot stops, because the winnings may overshoot the price: with 500 coins
  // and a price of 300, exactly 200 must remain.
  const int coins = Wallets().Player().Amount();
  shop = OpenShop();
  ASSERT_TRUE(shop);
  TapAt(BallCard(*shop, cheapest->ID)->GetObject());
  EXPECT_EQ(Wallets().Player().Amount(), coins - cheapest->Price);
  EXPECT_EQ(inventory->SelectedBulletID, cheapest->ID);
  CloseShop(*shop);

  // The next level loads the bought ball.
  bot->Playing = true;
  // Until returns as soon as a ball exists, before another frame runs, so the bot has not had a
  // frame to shoot it.
  ASSERT_TRUE(Until([&] { return Count<game::Bullet>() > 0; }, 1200)) << "no ball loaded";
  ecs::World& w = *host->World();
  game::BulletView* view =
      w.Get<game::Bullet>(w.Filter<ecs::Inc<game::Bullet>>().First()).View.Get();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->GetObject().Name(), cheapest->View->Name());
  bot->Playing = false;

  // A restart still owns it, with the coins and progress as they were.
  const int level = Progression().CurrentLevel;
  const int left = Wallets().Player().Amount();
  host.reset();
  Boot();
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }));
  // The old pointer still holds the first launch's inventory, so it must be fetched anew or the
  // checks would pass without anything having been loaded.
  inventory = Inventory();
  EXPECT_NE(std::find(inventory->PurchasedBullets.begin(), inventory->PurchasedBullets.end(),
                      cheapest->ID),
            inventory->PurchasedBullets.end());
  EXPECT_EQ(Wallets().Player().Amount(), left);
  EXPECT_EQ(Progression().CurrentLevel, level);
}

// Boot turns ads off, so the tap on the reward button grants the item at once and no ad is waited
// for.
TEST_F(ItemsPlay, AFullGiftBoxOpensIntoItsItemTurningInThePreviewAndAnAdMakesItThePlayers) {
  BootWithBot();
  bot->Playing = true;
  gameui::BoxRewardUI* panel = nullptr;
  // The assignment inside the condition keeps the panel from the very frame in which it is first
  // shown.
  ASSERT_TRUE(Until([&] { return (panel = ShownBoxReward()) != nullptr; }, 6000))
      << "the gift box never filled";
  bot->Playing = false;
  Frames(60);  // The reveal.
  auto generator = core::ProjectContainer::Instance()->Component<economy::BoxRewardGenerator>();
  std::shared_ptr<gameui::PreviewGroup> preview;
  core::SceneContainer::Instance()->TryGetComponent(preview);
  ASSERT_TRUE(preview);
  gameui::PreviewSlot* slot =
      generator->IsBullet ? preview->BallPreview.Get() : preview->SlingshotPreview.Get();
  // Copied by value, so the later checks do not depend on what the generator holds after the
  // reward is taken.
  const std::int32_t id =
      generator->IsBullet ? generator->BulletReward->ID : generator->SlingshotReward->ID;
  EXPECT_TRUE(preview->GetObject().ActiveSelf());
  EXPECT_TRUE(panel->PreviewIcon()->GetObject().ActiveInHierarchy());
  ASSERT_TRUE(slot->IsActive() && slot->CurrentObject());
  EXPECT_TRUE(panel->Confetti()->ActiveSelf());
  auto inventory = Inventory();
  // A reference to the live list, not a copy: the same name is used after the tap to see that the
  // item was added.
  const auto& owned =
      generator->IsBullet ? inventory->PurchasedBullets : inventory->PurchasedSlingshots;
  ASSERT_EQ(std::find(owned.begin(), owned.end(), id), owned.end()) << "already owned";

  TapAt(panel->GetRewardButton->GetObject());
  ASSERT_TRUE(Until([&] { return !ScreenActive(UICoreECS::RoundCompletedScreens::GiftBox); }, 60))
      << "the round-end did not move on";
  EXPECT_NE(std::find(owned.begin(), owned.end(), id), owned.end());
  EXPECT_EQ(generator->IsBullet ? inventory->SelectedBulletID : inventory->CurrentSlingShot, id);
  EXPECT_FALSE(preview->GetObject().ActiveSelf()) << "the preview goes with the panel";

  host.reset();
  Boot();
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }));
  inventory = Inventory();
  // The generator is still the first launch's, kept alive by its shared pointer, so the list is
  // chosen by the kind of item that was won then.
  const auto& kept =
      generator->IsBullet ? inventory->PurchasedBullets : inventory->PurchasedSlingshots;
  EXPECT_NE(std::find(kept.begin(), kept.end(), id), kept.end());
}

}  // namespace
