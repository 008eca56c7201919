#pragma once

#include <memory>
#include <string>
#include <utility>

#include "economy/StoreFixture.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/rewards/BoxRewardGenerator.h"
#include "engine/core/Random.h"
#include "engine/platform/PrefsStore.h"

namespace economytest {

// Four balls and four slingshots; in each catalogue item 2 is won from chests only and the
// others are regular. A new player owns item 0 of each. The first gift box offers slingshot 1,
// the second ball 1, and ball 2 is guaranteed from the first chest screen.
class RewardsFixture : public StoreFixture {
 protected:
  static constexpr int FirstChestBall = 2;
  static constexpr int FirstGiftSlingshot = 1;
  static constexpr int SecondGiftBall = 1;

  RewardsFixture() {
    engine::Random::InitState(1234);
    for (int i = 0; i < 4; ++i) {
      economy::BulletData ball;
      ball.ID = i;
      ball.IsRewarded = i == 2;
      ball.View = engine::Object::Create("Ball" + std::to_string(i));
      bullets->bullets.push_back(ball);
      economy::SlinghshotData slingshot;
      slingshot.ID = i;
      slingshot.IsRewarded = i == 2;
      slingshot.View = engine::Object::Create("Slingshot" + std::to_string(i));
      slingshots->Slingshots.push_back(slingshot);
    }
    bullets->OnEnable();
    inventory = std::make_shared<economy::PlayerInventory>(slingshots, bullets);
  }

  // Called after the ownership a test needs is set up, as the generator reads it at once.
  std::unique_ptr<economy::BoxRewardGenerator> MakeBox() {
    return std::make_unique<economy::BoxRewardGenerator>(
        inventory, bullets, slingshots, FirstChestBall, FirstGiftSlingshot, SecondGiftBall);
  }
  void SkipGiftBoxes() {
    engine::Prefs::SetInt("first_gift_box_granted", 1);
    engine::Prefs::SetInt("second_gift_box_granted", 1);
  }
  void OwnBalls(std::initializer_list<int> ids) {
    for (int id : ids) inventory->Addbullet(id);
  }
  void OwnSlingshots(std::initializer_list<int> ids) {
    for (int id : ids) inventory->AddSlingshot(id);
  }

  std::shared_ptr<economy::SlinghshotsGroup> slingshots =
      std::make_shared<economy::SlinghshotsGroup>();
  std::shared_ptr<economy::BulletsGroup> bullets = std::make_shared<economy::BulletsGroup>();
  std::shared_ptr<economy::PlayerInventory> inventory;
};

// What the box offers: (is a ball, id), id -1 when nothing of that kind is set.
using Offer = std::pair<bool, int>;
constexpr bool Ball = true;
constexpr bool Slingshot = false;

inline Offer OfferOf(const economy::BoxRewardGenerator& box) {
  if (box.IsBullet) return {Ball, box.BulletReward ? box.BulletReward->ID : -1};
  return {Slingshot, box.SlingshotReward ? box.SlingshotReward->ID : -1};
}

}  // namespace economytest
