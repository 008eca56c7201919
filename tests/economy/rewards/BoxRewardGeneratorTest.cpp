/*
 * Checks which item a reward box offers on each Generate call: the scripted gifts first, the
 * guaranteed ball for a chest, and after these random picks bound by ownership, kind and repeat
 * rules. Preferences and ownership have to be set before MakeBox, because the generator reads them
 * as it is built. Ownership changed behind its back counts after CheckAvailableRewards, while
 * AcquireReward rechecks by itself. Progress through the gifts is stored as flags, so the tests
 * look at the disk and relaunch to see what survives.
 */
#include "economy/rewards/BoxRewardGenerator.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "economy/rewards/RewardsFixture.h"
#include "engine/core/Log.h"

namespace {

using economytest::Ball;
using economytest::Offer;
using economytest::OfferOf;
using economytest::Slingshot;
using Offers = std::vector<Offer>;

class BoxRewardGeneratorTest : public economytest::RewardsFixture {};

struct GiftCase {
  const char* name;
  std::vector<int> ownedBalls, ownedSlingshots;
  bool rewardedItem;
  Offer expected;
  // Whether the call also got as far as the second gift; the first gift's flag is expected in
  // every case.
  bool secondFlagStored;
};

TEST_F(BoxRewardGeneratorTest, TheFirstOfferOfAnInstallIsTheNextUnownedScriptedGift) {
  const GiftCase cases[] = {
      {"fresh install", {}, {}, false, {Slingshot, 1}, false},
      {"gift slingshot owned", {}, {1}, false, {Ball, 1}, true},
      {"both gifts owned", {1}, {1}, false, {Slingshot, 3}, true},
      // Chests go through the gift boxes too once the first-chest ball is owned.
      {"chest after first-chest ball", {2}, {}, true, {Slingshot, 1}, false},
  };
  // With both gifts owned, one call passes over both and stores both flags. It then makes a random
  // pick, which starts with a slingshot, and 3 is the only regular one left.
  for (const GiftCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Flags and ownership left by the previous case would change this one, so preferences are
    // wiped and the inventory is rebuilt before the box reads them.
    engine::Prefs::DeleteAll();
    inventory = std::make_shared<economy::PlayerInventory>(slingshots, bullets);
    for (int id : c.ownedBalls) inventory->Addbullet(id);
    for (int id : c.ownedSlingshots) inventory->AddSlingshot(id);
    auto box = MakeBox();
    box->Generate(c.rewardedItem);
    EXPECT_EQ(OfferOf(*box), c.expected);
    // Stored at once, whether or not the player takes the offer.
    auto disk = OnDisk();
    EXPECT_EQ(disk->GetInt("first_gift_box_granted", 0), 1);
    EXPECT_EQ(disk->GetInt("second_gift_box_granted", 0), c.secondFlagStored ? 1 : 0);
  }
}

TEST_F(BoxRewardGeneratorTest, EachScriptedGiftIsOfferedOncePerInstallation) {
  MakeBox()->Generate(false);  // Slingshot 1, declined.
  // The first offer was never acquired, so only its stored flag can move the next launch on to the
  // second gift.
  Relaunch();
  auto box = MakeBox();
  box->Generate(false);
  EXPECT_EQ(OfferOf(*box), (Offer{Ball, 1}));
  EXPECT_TRUE(box->SecondGiftBoxGranted);

  Relaunch();
  auto next = MakeBox();
  next->Generate(false);
  EXPECT_TRUE(next->FirstGiftBoxGranted);
  EXPECT_FALSE(next->IsBullet);  // The first alternating pick after launch.
  // Slingshot 1 was declined, so it may come up again as a random pick along with 3. Only the
  // chest item must not appear.
  EXPECT_NE(next->SlingshotReward->ID, 2);
}

TEST_F(BoxRewardGeneratorTest, AcquiringGivesAndSelectsTheOfferAndRechecksWhatIsLeft) {
  auto box = MakeBox();
  EXPECT_TRUE(box->HasRegularItem);
  box->Generate(false);
  EXPECT_EQ(box->CurrentRewardName(), "Slingshot1");
  box->AcquireReward();
  // Slingshot 0 is the one a new player starts with.
  EXPECT_EQ(inventory->PurchasedSlingshots, (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(inventory->CurrentSlingShot, 1);
  EXPECT_EQ(OnDisk()->GetInt("ztr_items_current", -1), 1);

  box->Generate(false);
  EXPECT_EQ(box->CurrentRewardName(), "Ball1");
  box->AcquireReward();
  EXPECT_EQ(inventory->SelectedBulletID, 1);
  EXPECT_TRUE(box->HasRegularItem);  // Ball 3 and slingshot 3.
  // These items are added past the box, so its HasRegularItem stays as it was until the recheck
  // below.
  OwnBalls({3});
  inventory->AddSlingshot(3);
  box->CheckAvailableRewards();
  EXPECT_FALSE(box->HasRegularItem);  // Only the chest items are left.
}

struct SequenceCase {
  const char* name;
  std::vector<int> ownedBalls, ownedSlingshots;
  bool rewardedItem;
  Offers expected;
};

// The expected sequences are exact because each kind has at most one candidate left. In the second
// case all balls are owned and only slingshot 3 remains, so it must be allowed to repeat.
TEST_F(BoxRewardGeneratorTest, RandomPicksFollowTheKindAndRepeatRules) {
  const SequenceCase cases[] = {
      {"one regular of each alternates from a slingshot",
       {3},
       {3},
       false,
       {{Slingshot, 1}, {Ball, 1}, {Slingshot, 1}, {Ball, 1}}},
      {"the only candidate left repeats",
       {1, 2, 3},
       {1, 2},
       false,
       {{Slingshot, 3}, {Slingshot, 3}, {Slingshot, 3}}},
      {"chests offer chest items only",
       {},
       {},
       true,
       {{Slingshot, 2}, {Ball, 2}, {Slingshot, 2}, {Ball, 2}}},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Prefs::DeleteAll();
    SkipGiftBoxes();
    // Without this flag the unowned ball 2 would be owed, and the chest case would start with it
    // instead of slingshot 2.
    engine::Prefs::SetInt("ingore_first_chest_reward", 1);
    inventory = std::make_shared<economy::PlayerInventory>(slingshots, bullets);
    for (int id : c.ownedBalls) inventory->Addbullet(id);
    for (int id : c.ownedSlingshots) inventory->AddSlingshot(id);
    auto box = MakeBox();
    Offers got;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      box->Generate(c.rewardedItem);
      got.push_back(OfferOf(*box));
    }
    EXPECT_EQ(got, c.expected);
  }
}

// Regular items are 1 and 3 of each kind. With slingshots 1 and 3 owned only two balls remain, so
// there the repeat rule alone has to keep them apart.
TEST_F(BoxRewardGeneratorTest, WithSeveralCandidatesNoItemIsOfferedTwiceInARow) {
  const std::vector<int> ownedSlingshotsCases[] = {{}, {1}, {1, 3}};
  for (const std::vector<int>& owned : ownedSlingshotsCases) {
    SCOPED_TRACE(owned.size());
    engine::Prefs::DeleteAll();
    SkipGiftBoxes();
    inventory = std::make_shared<economy::PlayerInventory>(slingshots, bullets);
    for (int id : owned) inventory->AddSlingshot(id);
    auto box = MakeBox();
    // Id -1 matches no real offer, so the first comparison cannot fail.
    Offer last{Ball, -1};
    std::set<Offer> seen;
    for (int i = 0; i < 60; ++i) {
      box->Generate(false);
      const Offer offer = OfferOf(*box);
      EXPECT_NE(offer, last) << i;
      EXPECT_NE(offer.second, 2) << "a chest item in the gift box";
      // Picks start with a slingshot, so odd rounds give a ball. This is checked only while no
      // slingshot is owned, as with both owned a ball has to follow a ball.
      if (owned.empty()) {
        EXPECT_EQ(offer.first, i % 2 == 1) << "kinds alternate";
      }
      seen.insert(offer);
      last = offer;
    }
    // For example, owning slingshots 1 and 3 leaves 4 - 2 = 2 items, balls 1 and 3.
    EXPECT_EQ(seen.size(), 4 - owned.size());  // Every unowned regular item comes up.
  }
}

// Item 2 of each kind is still unowned here, but it is won from chests only and so does not count
// for a gift box.
TEST_F(BoxRewardGeneratorTest, WithNothingEligibleTheBoxOffersAnyBall) {
  SkipGiftBoxes();
  OwnBalls({1, 3});
  OwnSlingshots({1, 3});
  auto box = MakeBox();
  std::set<int> balls;
  // Four balls can come up, and 200 draws leave practically no chance of missing one. The fixture
  // seeds the random generator.
  for (int i = 0; i < 200; ++i) {
    box->Generate(false);
    ASSERT_TRUE(box->IsBullet);
    balls.insert(box->BulletReward->ID);
  }
  EXPECT_EQ(balls, (std::set<int>{0, 1, 2, 3}));  // Owned ones too.
  box->AcquireReward();                           // An owned ball is only selected.
  EXPECT_EQ(inventory->SelectedBulletID, box->BulletReward->ID);
}

struct FirstChestCase {
  const char* name;
  bool ownsBall;
  int storedIgnore;  // -1: not stored
  bool granted;
};

TEST_F(BoxRewardGeneratorTest, TheFirstChestBallIsOwedUntilOwnedOrGivenUp) {
  const FirstChestCase cases[] = {
      {"fresh install", false, -1, false},
      {"ball owned", true, -1, true},
      {"given up", false, 1, true},
      {"only 1 means given up", false, 2, false},
  };
  for (const FirstChestCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Prefs::DeleteAll();
    if (c.storedIgnore >= 0) engine::Prefs::SetInt("ingore_first_chest_reward", c.storedIgnore);
    inventory = std::make_shared<economy::PlayerInventory>(slingshots, bullets);
    if (c.ownsBall) OwnBalls({FirstChestBall});
    auto box = MakeBox();
    EXPECT_EQ(box->FirstChestRewardGranted, c.granted);
    // Once the ball is owned or given up there is no guaranteed offer left to check.
    if (c.granted) continue;
    box->Generate(true);
    EXPECT_EQ(OfferOf(*box), (Offer{Ball, FirstChestBall}));
    EXPECT_FALSE(engine::Prefs::HasKey("first_gift_box_granted"));  // Gift boxes untouched.
    box->Generate(false);  // The gift box is not bound by the guarantee.
    EXPECT_EQ(OfferOf(*box), (Offer{Slingshot, FirstGiftSlingshot}));
  }
}

TEST_F(BoxRewardGeneratorTest, GivingUpTheFirstChestBallIsStoredForGood) {
  auto box = MakeBox();
  box->SetIgnoreFirstChestReward();
  EXPECT_EQ(OnDisk()->GetInt("ingore_first_chest_reward", 0), 1);
  box->CheckAvailableRewards();
  EXPECT_TRUE(box->FirstChestRewardGranted);
  Relaunch();
  // The new box has only the stored flag to go by.
  EXPECT_TRUE(MakeBox()->FirstChestRewardGranted);
}

TEST_F(BoxRewardGeneratorTest, AGiftIdOutsideItsCatalogueIsLoggedAndSkipped) {
  engine::LogCapture log;
  // Built directly because MakeBox always passes valid gift ids. The catalogue holds slingshots 0
  // to 3, so 9 is not found and the same call moves on to the second gift.
  economy::BoxRewardGenerator box(inventory, bullets, slingshots, FirstChestBall, 9,
                                  SecondGiftBall);
  box.Generate(false);
  EXPECT_EQ(OfferOf(box), (Offer{Ball, SecondGiftBall}));
  EXPECT_TRUE(
      log.Contains("BoxRewardGenerator: first gift box slingshot 9 is not in the "
                   "slingshot catalogue; the box offers another item"));
}

}  // namespace
