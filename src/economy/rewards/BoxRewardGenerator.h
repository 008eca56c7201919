#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "economy/inventory/BulletsGroup.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/inventory/SlinghshotsGroup.h"

namespace economy {

// Decides which item the gift box or a chest offers, and hands it over. The two scripted gift
// boxes and the first-chest ball are remembered across launches; the last random pick is not.
class BoxRewardGenerator {
 public:
  static constexpr const char* IgnoreFirstChestRewardSaveKey = "ingore_first_chest_reward";
  static constexpr const char* FirstGiftBoxSaveKey = "first_gift_box_granted";
  static constexpr const char* SecondGiftBoxSaveKey = "second_gift_box_granted";

  // The gift ids are positions in their catalogues.
  BoxRewardGenerator(std::shared_ptr<PlayerInventory> inventory,
                     std::shared_ptr<BulletsGroup> bullets,
                     std::shared_ptr<SlinghshotsGroup> slingshots, int firstChestRewardID,
                     int firstGiftBoxId, int secondGiftBoxId);

  // A regular (not rewarded) item is still unowned.
  bool HasRegularItem = false;
  // False while the first-chest ball is still owed to the player.
  bool FirstChestRewardGranted = true;
  bool FirstGiftBoxGranted = false;
  bool SecondGiftBoxGranted = false;
  bool IgnoreFirstChestReward = false;

  // The offered item: BulletReward when IsBullet, else SlingshotReward.
  std::optional<SlinghshotData> SlingshotReward;
  std::optional<BulletData> BulletReward;
  bool IsBullet = false;

  // Recomputes HasRegularItem and FirstChestRewardGranted from the inventory.
  void CheckAvailableRewards();
  // Chooses the offered item; `rewardedItem` picks among chest items instead of regular ones.
  void Generate(bool rewardedItem);
  // Gives the offered item to the player and selects it.
  void AcquireReward();
  // Name of the offered item's view object; empty when nothing is offered.
  std::string CurrentRewardName() const;
  // Gives up the first-chest guarantee for good.
  void SetIgnoreFirstChestReward();

 private:
  bool OfferFirstChestBall();
  bool OfferFirstGiftBox();
  bool OfferSecondGiftBox();
  void OfferRandom(bool rewardedItem);
  void OfferAnyBall();

  std::shared_ptr<PlayerInventory> _playerInventory;
  std::shared_ptr<BulletsGroup> _bulletsGroup;
  std::shared_ptr<SlinghshotsGroup> _slingshotsGroup;
  int _firstChestRewardID;
  int _firstGiftBoxID;
  int _secondGiftBoxID;
  int _lastGeneratedRewardID = -1;
  bool _lastIsBullet = false;
  // Starts true so the first alternating pick after launch is a slingshot.
  bool _lastBoxIsBullet = true;
};

}  // namespace economy
