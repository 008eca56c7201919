/*
 * Plays through the shop pop-up the way a player does: a test prepares the inventory, coins or
 * catalogue, opens the shop, taps tabs and cards, and lets frames run so the screen catches up.
 * Results are then read from the cards as well as from the inventory, wallet, haptics and
 * analytics log behind them. Tests that need special ownership or catalogue data set it before
 * opening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/world/HudComponents.h"
#include "ui/shop/ShopContentItem.h"
#include "ui/shop/ShopFixture.h"
#include "ui/shop/ShopPanel.h"

namespace shoptest {
namespace {

using UICoreECS::Layers;
using UICoreECS::PopUpScreens;

// The layer on which the previewed model and its direct children are expected.
constexpr int kPreviewLayer = 13;

// Searches depth first and includes the root itself, so the first match in child order wins.
// Returns null when no object has the name.
engine::Object* FindNamed(engine::Object& root, const std::string& name) {
  if (root.Name() == name) return &root;
  for (const auto& child : root.Children())
    if (engine::Object* found = FindNamed(*child, name)) return found;
  return nullptr;
}

// Open has to succeed before the other helpers are used, because they dereference the panel and
// box it stores.
class Shop : public ShopWorld {
 protected:
  // Requests the pop-up, gives it two frames to appear and takes the panel from its screen entity.
  // Without such an entity both pointers become null, so callers can assert on the result.
  gameui::ShopPanel* Open() {
    Request(PopUpScreens::Shop);
    Frame(2);
    ecs::Entity screen = ScreenEntity(Layers::PopUps, PopUpScreens::Shop);
    panel = screen.IsNull() ? nullptr : world.Get<game::ShopPanelView>(screen).View.Get();
    box = panel ? panel->ContentBox.Get() : nullptr;
    return panel;
  }
  // The stored panel pointer is kept, since tests go on reading the panel after it has closed.
  void Close() {
    Tap(*FindNamed(panel->GetObject(), "Close"));
    Frame(2);
  }
  void OpenTab(int tab) {
    Tap(panel->Selectors[tab]->GetObject());
    Frame(2);
  }
  // The shown cards, in list order.
  std::vector<gameui::ShopContentItem*> Cards() const {
    std::vector<gameui::ShopContentItem*> shown;
    for (const auto& item : box->Items())
      if (item && item->Shown) shown.push_back(item.Get());
    return shown;
  }
  // Balls and slingshots number their ids separately, so an id is only unique together with the
  // kind. Gives null when the item is not listed on the open tab.
  gameui::ShopContentItem* Card(bool bullet, int id) const {
    for (gameui::ShopContentItem* card : Cards())
      if (card->Entry()->IsBullet == bullet && card->Entry()->ID() == id) return card;
    return nullptr;
  }
  // A failed ASSERT leaves only this helper, not the calling test: a null card records a failure,
  // skips the tap, and the test carries on.
  void Press(gameui::ShopContentItem* card) {
    ASSERT_NE(card, nullptr);
    Tap(card->GetObject());
    Frame();
  }
  // Reads what the card looks like, whereas box->InUse tells what is true. Comparing the two
  // catches a background that was not refreshed.
  bool InUseSprite(const gameui::ShopContentItem* card) const {
    return card->Background()->Sprite == box->EquippedIcon;
  }

  gameui::ShopPanel* panel = nullptr;
  gameui::ShopContentBox* box = nullptr;
};

// Every tab lists exactly its catalogue items, balls before slingshots, cheapest first; the
// found-in-boxes tab never shows a price, and the pool hides its surplus cards.
TEST_F(Shop, EachTabListsItsItemsCheapestFirstUnderItsTitle) {
  ASSERT_TRUE(Open());
  struct Tab {
    const char* title;
    bool rewarded;
    bool balls, slingshots;
  } tabs[] = {
      {"球", false, true, false}, {"弹弓", false, false, true}, {"在箱子里找到", true, true, true}};
  for (int t = 0; t < 3; ++t) {
    SCOPED_TRACE(tabs[t].title);
    OpenTab(t);
    EXPECT_EQ(panel->CurrentLayer, t);
    EXPECT_EQ(box->TitleText()->GetText(), tabs[t].title);
    size_t expected = 0;
    if (tabs[t].balls)
      expected += std::count_if(bullets->Bullets.begin(), bullets->Bullets.end(),
                                [&](const auto& b) { return b.IsRewarded == tabs[t].rewarded; });
    if (tabs[t].slingshots)
      expected += std::count_if(slingshots->Slingshots.begin(), slingshots->Slingshots.end(),
                                [&](const auto& s) { return s.IsRewarded == tabs[t].rewarded; });
    std::vector<gameui::ShopContentItem*> cards = Cards();
    ASSERT_EQ(cards.size(), expected);
    // The pool holds at least six cards. A tab with four items would show four and hide two, while
    // one with nine would need nine.
    EXPECT_EQ(box->Items().size(), std::max<size_t>(6, expected));
    for (const auto& item : box->Items()) EXPECT_EQ(item->GetObject().ActiveSelf(), item->Shown);
    for (size_t i = 0; i < cards.size(); ++i) {
      const gameui::ShopContentEntry& e = *cards[i]->Entry();
      EXPECT_EQ(e.isRewarded(), tabs[t].rewarded);
      EXPECT_EQ(cards[i]->PriceBox()->ActiveSelf(), !e.isRewarded() && !e.Acquired) << i;
      EXPECT_EQ(InUseSprite(cards[i]), box->InUse(e)) << i;
      if (i == 0) continue;
      const gameui::ShopContentEntry& before = *cards[i - 1]->Entry();
      // This fails for one combination only: a ball that follows a slingshot.
      EXPECT_TRUE(before.IsBullet || !e.IsBullet) << "balls come first";
      // Prices rise within a kind only, so the first slingshot may cost less than the last ball.
      if (before.IsBullet == e.IsBullet) {
        EXPECT_LE(before.Price(), e.Price()) << i;
      }
    }
  }
  // A hidden pooled card ignores presses.
  gameui::ShopContentItem* hidden = box->Items().back().Get();
  // The last tab has to leave a surplus card, otherwise there would be no hidden card to press.
  ASSERT_FALSE(hidden->Shown);
  // With this many coins, a press that went through as a purchase would show up as a lower
  // balance.
  wallets->Player().SetAmount(100000);
  hidden->OnPointerDown({});
  EXPECT_EQ(wallets->Player().Amount(), 100000);
}

TEST_F(Shop, ALongTabGrowsThePoolAndEqualPricesKeepTheCatalogueOrder) {
  // Every ball for sale at one price, and three more of them at the end of the catalogue.
  std::vector<economy::BulletData>& balls = bullets->Bullets;
  // Ball 0 keeps its own price and is expected first; the rest now tie, so their order can no
  // longer come from the price.
  for (auto& b : balls)
    if (b.ID != 0 && !b.IsRewarded) b.Price = 700;
  for (int i = 0; i < 3; ++i) {
    balls.push_back(balls[1]);
    // Each copy takes its own index as its id: when the push makes ten entries, the new one gets
    // 9.
    balls.back().ID = static_cast<int>(balls.size()) - 1;
  }
  std::vector<int> expected{0};
  for (const auto& b : balls)
    if (b.ID != 0 && !b.IsRewarded) expected.push_back(b.ID);
  ASSERT_TRUE(Open());
  std::vector<int> listed;
  for (gameui::ShopContentItem* card : Cards()) listed.push_back(card->Entry()->ID());
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(box->Items().size(), expected.size());
  OpenTab(1);
  // One slingshot is found in boxes and therefore missing from this tab.
  EXPECT_EQ(Cards().size(), slingshots->Slingshots.size() - 1);
  EXPECT_EQ(box->Items().size(), expected.size()) << "the pool never shrinks";
}

// One tap on a card: the coins and ownership before it, the card given by tab, kind and id, and
// the expected state after it. An item in use afterwards that was not owned before stands for a
// purchase.
struct PressCase {
  const char* name;
  int coins;
  int tab;
  bool bullet;
  int id;
  bool ownedBefore;
  bool inUseAfter;
  int coinsAfter;
  int success, failure;  // Haptics.
};

class ShopPress : public Shop, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ShopPress, SelectsOrBuysOnlyWhatThePlayerCanHave) {
  const PressCase& c = GetParam();
  // Ownership is granted before the shop opens, so the cards are filled with it already in place.
  if (c.ownedBefore) c.bullet ? inventory->Addbullet(c.id) : inventory->AddSlingshot(c.id);
  wallets->Player().SetAmount(c.coins);
  ASSERT_TRUE(Open());
  OpenTab(c.tab);
  // Only the tap on the card should count, not anything played while opening the shop or the tab.
  haptics.Clear();
  Press(Card(c.bullet, c.id));
  const int selected = c.bullet ? inventory->SelectedBulletID : inventory->CurrentSlingShot;
  const auto& owned = c.bullet ? inventory->PurchasedBullets : inventory->PurchasedSlingshots;
  const bool owns = std::find(owned.begin(), owned.end(), c.id) != owned.end();
  EXPECT_EQ(selected == c.id, c.inUseAfter);
  // A tap never takes an item away, and a purchase also puts the item in use, so these two flags
  // cover ownership completely.
  EXPECT_EQ(owns, c.ownedBefore || c.inUseAfter);
  EXPECT_EQ(wallets->Player().Amount(), c.coinsAfter);
  EXPECT_EQ(haptics.Count(engine::HapticPattern::Success), c.success);
  EXPECT_EQ(haptics.Count(engine::HapticPattern::Failure), c.failure);
  const bool bought = c.inUseAfter && !c.ownedBefore;
  EXPECT_EQ(log.Count("Analytics: SkinUnlock"), bought ? 1 : 0);
  if (bought) {
    const engine::Object* view =
        c.bullet ? inventory->SelectedBullet.Get() : inventory->SelectedSlingshot.Get();
    EXPECT_TRUE(
        log.Contains("Analytics: SkinUnlock name=" + view->Name() +
                     " unlockType=shop_currency isBullet=" + (c.bullet ? "true" : "false")));
    // Stored at once: the next launch owns and uses it.
    economy::PlayerInventory relaunched(slingshots, bullets);
    EXPECT_EQ(c.bullet ? relaunched.SelectedBulletID : relaunched.CurrentSlingShot, c.id);
  }
  // Only the card in use shows the in-use background, and a bought card drops its price.
  for (gameui::ShopContentItem* card : Cards()) {
    const bool isIt = card->Entry()->IsBullet == c.bullet && card->Entry()->ID() == c.id;
    // The tapped card is held to the case's expectation, the others to the box's own idea of what
    // is in use.
    EXPECT_EQ(InUseSprite(card), isIt ? c.inUseAfter : box->InUse(*card->Entry()));
    if (isIt && c.inUseAfter) {
      EXPECT_FALSE(card->PriceBox()->ActiveSelf());
    }
  }
}

// Ball 1 costs 500: with 500 coins it is bought, leaving 0 and one success haptic, while 499 coins
// stay untouched with one failure haptic. Slingshot 1 costs 1000, so 1500 leaves 500. Selecting an
// owned item plays neither haptic, and a box item not yet found ignores even 100000 coins.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopPress,
    ::testing::Values(
        PressCase{"ExactPriceBuysAndLeavesNothing", 500, 0, true, 1, false, true, 0, 1, 0},
        PressCase{"OneCoinShortChangesNothing", 499, 0, true, 1, false, false, 499, 0, 1},
        PressCase{"ASlingshotIsBoughtTheSameWay", 1500, 1, false, 1, false, true, 500, 1, 0},
        PressCase{"AnOwnedItemIsSelectedForFree", 100, 0, true, 3, true, true, 100, 0, 0},
        PressCase{"ABoxItemNotFoundIgnoresTaps", 100000, 2, true, 2, false, false, 100000, 0, 0},
        PressCase{"ABoxItemFoundIsSelected", 0, 2, false, 4, true, true, 0, 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Shop, VibrationOffBuysWithoutHaptics) {
  settings->VibroEnbaled = false;
  // Ball 1 costs 500, so 400 coins lead to a refusal, and the 900 below then get ball 3. Both
  // outcomes have to stay silent.
  wallets->Player().SetAmount(400);
  ASSERT_TRUE(Open());
  Press(Card(true, 1));
  wallets->Player().SetAmount(900);
  Press(Card(true, 3));
  EXPECT_EQ(inventory->SelectedBulletID, 3);
  EXPECT_TRUE(haptics.Played.empty());
}

TEST_F(Shop, BuyingTheLastRegularItemStopsTheGiftBoxOffer) {
  // Everything for sale except ball 5 is granted, which makes that ball the last regular item.
  for (const auto& b : bullets->Bullets)
    if (!b.IsRewarded && b.ID != 5) inventory->Addbullet(b.ID);
  for (const auto& s : slingshots->Slingshots)
    if (!s.IsRewarded) inventory->AddSlingshot(s.ID);
  generator->CheckAvailableRewards();
  ASSERT_TRUE(generator->HasRegularItem);
  wallets->Player().SetAmount(3000);
  ASSERT_TRUE(Open());
  Press(Card(true, 5));
  // The test does not call CheckAvailableRewards again, so the purchase itself has to bring the
  // flag up to date.
  EXPECT_FALSE(generator->HasRegularItem);
}

TEST_F(Shop, ReopeningShowsTheFirstTabAndItemsFoundSinceAsOwned) {
  ASSERT_TRUE(Open());
  OpenTab(2);
  EXPECT_EQ(Card(true, 2)->Icon()->Material, box->LockedItem);
  Close();
  EXPECT_FALSE(panel->GetObject().ActiveSelf());
  inventory->Addbullet(2);  // A chest gave it.
  Open();
  // Tab 2 was open when the shop closed, so this shows that the choice of tab is reset.
  EXPECT_EQ(panel->CurrentLayer, 0);
  EXPECT_EQ(box->TitleText()->GetText(), "球");
  EXPECT_TRUE(panel->Selectors[0]->IsShown());
  EXPECT_FALSE(panel->Selectors[2]->IsShown());
  OpenTab(2);
  // The same card was locked before, so ownership must be read anew and not kept from the first
  // opening.
  EXPECT_EQ(Card(true, 2)->Icon()->Material, box->UnlockedItem);
}

TEST_F(Shop, ThePreviewTurnsTheItemInUseOnItsOwnLayerAndGoesWithTheShop) {
  ASSERT_TRUE(preview);
  slingshots->Slingshots[2].PreviewObject = nullptr;  // Previewed with its view instead.
  inventory->AddSlingshot(1);
  inventory->AddSlingshot(2);
  ASSERT_TRUE(Open());
  auto* camera = preview->GetObject().GetComponentInChildren<engine::Camera>();
  ASSERT_TRUE(camera && camera->IsActiveAndEnabled());
  EXPECT_TRUE(camera->TargetTexture);
  gameui::PreviewSlot* ball = preview->BallPreview.Get();
  gameui::PreviewSlot* sling = preview->SlingshotPreview.Get();
  // A ball and a slingshot are both in use at this point, but the preview starts with the ball
  // alone.
  ASSERT_TRUE(ball->IsActive());
  EXPECT_FALSE(sling->IsActive());
  engine::Object* shown = ball->CurrentObject();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Name(), inventory->SelectedBullet->Name());
  EXPECT_EQ(shown->Layer(), kPreviewLayer);
  for (const auto& child : shown->Children()) EXPECT_EQ(child->Layer(), kPreviewLayer);
  const engine::Quat before = shown->GetTransform().Rotation();
  Frame(2);
  // The product is the rotation between the two moments; it has to exceed 0.1 radians, about 6
  // degrees, within two frames.
  EXPECT_GT(glm::angle(before * glm::inverse(shown->GetTransform().Rotation())), 0.1f)
      << "the ball turns";

  // Starting from the ball, this order switches to the other slot, replaces a model within that
  // slot and switches back. It also covers both sources of a model: PreviewObject for slingshot 1
  // and the view for slingshot 2.
  struct Pick {
    bool bullet;
    int id;
    const engine::Object* model;
  } picks[] = {{false, 1, slingshots->Slingshots[1].PreviewObject.Get()},
               {false, 2, slingshots->Slingshots[2].View.Get()},
               {true, 0, bullets->Bullets[0].View.Get()}};
  for (const Pick& pick : picks) {
    OpenTab(pick.bullet ? 0 : 1);
    Press(Card(pick.bullet, pick.id));
    gameui::PreviewSlot* on = pick.bullet ? ball : sling;
    gameui::PreviewSlot* off = pick.bullet ? sling : ball;
    EXPECT_TRUE(on->IsActive()) << pick.id;
    EXPECT_FALSE(off->IsActive()) << pick.id;
    // The slot remembers the source model itself, so pointers are compared here; the object on
    // display is matched by name below.
    EXPECT_EQ(on->LastSettedObject(), pick.model) << pick.id;
    ASSERT_TRUE(on->CurrentObject());
    EXPECT_EQ(on->CurrentObject()->Name(), pick.model->Name()) << pick.id;
  }
  Close();
  EXPECT_FALSE(preview->GetObject().ActiveSelf());
  EXPECT_FALSE(camera->IsActiveAndEnabled());
  EXPECT_FALSE(ball->IsActive());
  EXPECT_EQ(ball->CurrentObject(), nullptr);
  EXPECT_EQ(sling->CurrentObject(), nullptr);
}

TEST_F(Shop, IconsAboveTheListsTopEdgeVanish) {
  ASSERT_TRUE(Open());
  engine::Object* edge = FindNamed(panel->GetObject(), "UpEdge");
  ASSERT_TRUE(edge);
  std::vector<gameui::ShopContentItem*> cards = Cards();
  // Cards stand three to a row, so a second row needs at least four.
  ASSERT_GE(cards.size(), 4u);
  engine::Canvas::ForceUpdateCanvases();
  Frame();
  for (gameui::ShopContentItem* card : cards) EXPECT_TRUE(card->Icon()->Enabled());
  // The edge moves down between the first and the second row.
  edge->GetComponent<engine::RectTransform>()->AnchoredPosition.y =
      -box->Items()[0]->GetComponent<engine::RectTransform>()->SizeDelta.y - 10;
  engine::Canvas::ForceUpdateCanvases();
  Frame();
  // Cards 0 to 2 form the row now above the edge and lose their icons; card 3 and later ones keep
  // theirs.
  for (size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i]->Icon()->Enabled(), i >= 3) << i;
}

}  // namespace
}  // namespace shoptest
