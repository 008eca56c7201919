/*
 * Plays the shop's purchase path from start to finish through screen input, then reads the wallet,
 * inventory and progression to see what each tap did. A bot earns the coins by winning levels and
 * the test's own taps do the shopping, so the bot is switched on and off around each shop visit.
 * The last part destroys the host and boots again to prove that the purchase was stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlayFixture.h"
#include "app/autoplay/AutoPlayer.h"
#include "economy/inventory/PlayerInventory.h"
#include "engine/ui/RectTransform.h"
#include "game/world/HudComponents.h"
#include "ui/core/ECSUIScreen.h"
#include "ui/shop/ShopContentItem.h"
#include "ui/shop/ShopPanel.h"

namespace {

using UICoreECS::MainScreens;
using UICoreECS::PopUpScreens;

// The bot's hand, lent to the test while it wins levels; the test's finger does the rest.
class BotHand final : public engine::IInputBackend {
 public:
  explicit BotHand(app::GameHost& host) : _bot(host) {}
  void Poll(std::int64_t frame, std::vector<engine::InputEvent>& out) override {
    // While Playing is false the bot is not even polled, so it adds no events that could mix with
    // the test's taps.
    if (Playing) _bot.Poll(frame, out);
  }
  bool Playing = false;

 private:
  app::AutoPlayer _bot;
};

// Depth first and including the root itself; the first match wins, and null means that no object
// has the name.
engine::Object* FindNamed(engine::Object& root, const std::string& name) {
  if (root.Name() == name) return &root;
  for (const auto& child : root.Children())
    if (engine::Object* found = FindNamed(*child, name)) return found;
  return nullptr;
}

// A player who wins levels and spends the coins in the shop, all by touching the screen.
class ShopPlay : public playtest::PlayRound {
 protected:
  void BootWithBot() {
    Boot();
    auto hand = std::make_unique<BotHand>(*host);
    // The raw pointer is taken before the move because the host owns the hand afterwards. It is
    // valid only as long as that host, so it must not be used after host.reset().
    bot = hand.get();
    host->AddInputBackend(std::move(hand));
  }
  // The bot plays until level `level` waits to be started.
  void WinUpTo(int level) {
    bot->Playing = true;
    ASSERT_TRUE(
        Until([&] { return ScreenActive(MainScreens::TTS) && Progression().CurrentLevel == level; },
              6000))
        << "level " << level << " never came";
    bot->Playing = false;
    Frames(2);  // A tap the bot began ends.
  }
  // Taps the centre of the object's rectangle on screen, so the object needs a RectTransform. The
  // two extra frames let the interface react before the caller checks anything.
  void TapAt(const engine::Object& object) {
    engine::Vec2 c = object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    Tap(c.x, c.y);
    Frames(2);
  }
  engine::Object* ScreenObject(UICoreECS::ScreenId auto id) {
    ecs::World& w = *host->World();
    for (ecs::Entity e : w.Filter<ecs::Inc<UICoreECS::UIScreen>>())
      if (const auto& screen = w.Get<UICoreECS::UIScreen>(e); screen.Is(id) && screen.Screen)
        return &screen.Screen->GetObject();
    return nullptr;
  }
  // Null means that the start screen or its button was missing, or that the tap did not open the
  // popup. The level must therefore be waiting to start when this is called.
  gameui::ShopPanel* OpenShop() {
    engine::Object* tts = ScreenObject(MainScreens::TTS);
    engine::Object* button = tts ? FindNamed(*tts, "ShopButton") : nullptr;
    if (!button) return nullptr;
    TapAt(*button);
    if (!ScreenActive(PopUpScreens::Shop)) return nullptr;
    ecs::World& w = *host->World();
    return w.Get<game::ShopPanelView>(w.Filter<ecs::Inc<game::ShopPanelView>>().First()).View.Get();
  }
  // Only cards currently shown count, since the test has to tap them. IsBullet is compared along
  // with the ID, so another kind of item with the same number is not taken for the ball.
  gameui::ShopContentItem* BallCard(gameui::ShopPanel& shop, int id) {
    for (const auto& card : shop.ContentBox->Items())
      if (card->Shown && card->Entry()->IsBullet && card->Entry()->ID() == id) return card.Get();
    return nullptr;
  }
  void CloseShop(gameui::ShopPanel& shop) {
    TapAt(*FindNamed(shop.GetObject(), "Close"));
    EXPECT_FALSE(ScreenActive(PopUpScreens::Shop));
  }
  std::shared_ptr<economy::PlayerInventory> Inventory() {
    return core::ProjectContainer::Instance()->Component<economy::PlayerInventory>();
  }

  BotHand* bot = nullptr;
};

TEST_F(ShopPlay, CoinsWonBuyTheCheapestBallWhichTheNextLevelShootsAndARestartKeeps) {
  BootWithBot();
  WinUpTo(4);
  auto inventory = Inventory();
  auto bullets = core::ProjectContainer::Instance()->Component<economy::BulletsGroup>();
  // The cheapest ball for sale.
  const economy::BulletData* cheapest = nullptr;
  // Rewarded balls have no coin purchase to test, and the selected one is already in use. On equal
  // prices the earlier ball stays, because the comparison is strict.
  for (const auto& b : bullets->Bullets)
    if (!b.IsRewarded && b.ID != inventory->SelectedBulletID &&
        (!cheapest || b.Price < cheapest->Price))
      cheapest = &b;
  ASSERT_TRUE(cheapest);

  // Short of its price, the shop takes nothing.
  const int short_ = Wallets().Player().Amount();
  // The refusal below proves something only if the coins won so far are fewer than the price, so a
  // change to rewards or prices can stop the test here.
  ASSERT_LT(short_, cheapest->Price);
  gameui::ShopPanel* shop = OpenShop();
  ASSERT_TRUE(shop);
  ASSERT_TRUE(BallCard(*shop, cheapest->ID));
  TapAt(BallCard(*shop, cheapest->ID)->GetObject());
  EXPECT_EQ(Wallets().Player().Amount(), short_);
  EXPECT_FALSE(BallCard(*shop, cheapest->ID)->Entry()->Acquired);
  EXPECT_NE(inventory->SelectedBulletID, cheapest->ID);
  CloseShop(*shop);

  // One more win pays for it.
  WinUpTo(5);
  const int coins = Wallets().Player().Amount();
  ASSERT_GE(coins, cheapest->Price);
  shop = OpenShop();
  ASSERT_TRUE(shop);
  TapAt(BallCard(*shop, cheapest->ID)->GetObject());
  EXPECT_EQ(Wallets().Player().Amount(), coins - cheapest->Price);
  EXPECT_EQ(inventory->SelectedBulletID, cheapest->ID);
  CloseShop(*shop);

  // The next level loads the bought ball.
  bot->Playing = true;
  ASSERT_TRUE(Until([&] { return Count<game::Bullet>() > 0; }, 1200)) << "no ball loaded";
  ecs::World& w = *host->World();
  game::BulletView* view =
      w.Get<game::Bullet>(w.Filter<ecs::Inc<game::Bullet>>().First()).View.Get();
  ASSERT_TRUE(view);
  // The loaded ball is recognised by its name, which has to equal that of the view in the bought
  // ball's data.
  EXPECT_EQ(view->GetObject().Name(), cheapest->View->Name());
  bot->Playing = false;

  // A restart owns and uses it, with the coins and progress as they were.
  const int level = Progression().CurrentLevel;
  const int left = Wallets().Player().Amount();
  // The first run has to end before the second boots. The cheapest pointer stays usable because
  // the local bullets variable still holds the group it points into.
  host.reset();
  Boot();
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }));
  // The pointer from before the restart still refers to the first run's inventory, so it is
  // fetched anew to read what was loaded.
  inventory = Inventory();
  EXPECT_EQ(inventory->SelectedBulletID, cheapest->ID);
  EXPECT_NE(std::find(inventory->PurchasedBullets.begin(), inventory->PurchasedBullets.end(),
                      cheapest->ID),
            inventory->PurchasedBullets.end());
  EXPECT_EQ(Wallets().Player().Amount(), left);
  EXPECT_EQ(Progression().CurrentLevel, level);
  shop = OpenShop();
  ASSERT_TRUE(shop);
  EXPECT_TRUE(BallCard(*shop, cheapest->ID)->Entry()->Acquired);
  EXPECT_EQ(BallCard(*shop, cheapest->ID)->Background()->Sprite, shop->ContentBox->EquippedIcon);
}

}  // namespace
