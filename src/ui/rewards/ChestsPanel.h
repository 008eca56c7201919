#pragma once

#include <memory>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/world/RewardPanelViews.h"
#include "ui/core/AUIEntity.h"
#include "ui/rewards/ChestUI.h"

namespace ads {
class IAdsService;
}
namespace economy {
class BoxRewardGenerator;
class ChestRewardGenerator;
class ChestsProgression;
class PlayerInventory;
class WalletsFacade;
}  // namespace economy

namespace gameui {

// The chests screen: a key opens a chest of coins or, once, a new ball or slingshot; without
// keys more can be had for an ad, and a no-thanks button follows after a while.
class ChestsPanel final : public UICoreECS::AUIEntity, public game::IChestsPanel {
 public:
  static constexpr float FadeSeconds = 0.33f;
  static constexpr float NoThanksDelay = 2;
  // Opened chests beyond which no more keys are offered.
  static constexpr int MaxOpenedForKeysOffer = 6;
  // The chest of the first visit that holds the guaranteed ball.
  static constexpr int FirstRewardChest = 6;

  std::shared_ptr<engine::Sprite> RegularChest;
  std::shared_ptr<engine::Sprite> OpenedChestIcon;
  // Chests opened since the screen was shown.
  int TotalOpened = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("_epicRewardIcon", &ChestsPanel::_epicRewardIcon);
    d.Field("_keys", &ChestsPanel::_keys);
    d.Field("_keysGroup", &ChestsPanel::_keysGroup);
    d.Field("_availableKey", &ChestsPanel::_availableKey);
    d.Field("_unAvailableKey", &ChestsPanel::_unAvailableKey);
    d.Field("_chests", &ChestsPanel::_chests);
    d.Field("RegularChest", &ChestsPanel::RegularChest);
    d.Field("OpenedChestIcon", &ChestsPanel::OpenedChestIcon);
    d.Field("_addKeys", &ChestsPanel::_addKeys);
    d.Field("_addKeysGroup", &ChestsPanel::_addKeysGroup);
    d.Field("_noThanks", &ChestsPanel::_noThanks);
    d.Field("_noThanksGroup", &ChestsPanel::_noThanksGroup);
    d.Field("_noThanksText", &ChestsPanel::_noThanksText);
  }

  // Puts a game::ChestsPanelView of this panel on the screen entity and finds the services.
  void Init(ecs::World& world, ecs::Entity screen) override;
  void Show();
  void Hide();
  // The more-keys button: an ad for keys while at most six chests are open.
  void AddKeys();
  void OnAddKeys() override;
  void UpdateKeys();
  // Spends a key on chest `id` and hands out what it holds; false without a key.
  bool OpenChest(int id);
  // The no-thanks (or continue) button: the round-end run goes on; outside one, for the
  // daily keys, the screen simply closes.
  void NoThanks();

  const std::vector<engine::Ref<ChestUI>>& Chests() const { return _chests; }
  engine::Button* NoThanksButton() const { return _noThanks.Get(); }
  engine::Button* AddKeysButton() const { return _addKeys.Get(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowAddKeys();
  void HideAddKeys();
  void ShowNoThanksNow();
  void HideNoThanks(bool fade);
  void StopNoThanksRoutine();
  engine::Routine ShowNoThanksLater();
  bool AllOpened() const;
  void HandOver(const economy::ChestRewardEntry& entry);

  engine::Ref<engine::Image> _epicRewardIcon;
  std::vector<engine::Ref<engine::Image>> _keys;
  engine::Ref<engine::CanvasGroup> _keysGroup;
  std::shared_ptr<engine::Sprite> _availableKey;
  std::shared_ptr<engine::Sprite> _unAvailableKey;
  std::vector<engine::Ref<ChestUI>> _chests;
  engine::Ref<engine::Button> _addKeys;
  engine::Ref<engine::CanvasGroup> _addKeysGroup;
  engine::Ref<engine::Button> _noThanks;
  engine::Ref<engine::CanvasGroup> _noThanksGroup;
  engine::Ref<engine::Text> _noThanksText;

  std::shared_ptr<economy::ChestsProgression> _chestsProgression;
  std::shared_ptr<economy::ChestRewardGenerator> _rewardGenerator;
  std::shared_ptr<economy::WalletsFacade> _wallets;
  std::shared_ptr<economy::PlayerInventory> _playerInventory;
  std::shared_ptr<ads::IAdsService> _adsService;
  std::shared_ptr<economy::BoxRewardGenerator> _boxRewardGenerator;
  ecs::World* _world = nullptr;
  engine::RoutineId _showNoThanks = 0;
  int _addKeysToken = 0;
  int _noThanksToken = 0;
};

}  // namespace gameui
