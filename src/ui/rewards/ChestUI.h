#pragma once

#include <cstdint>

#include "economy/rewards/ChestRewardEntry.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"

namespace gameui {

class ChestsPanel;

// One chest of the chests screen: a press opens it while it is closed, if a key is left.
class ChestUI final : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  // The closed chest's image size, in canvas units.
  static constexpr float ChestWidth = 158.36f;
  static constexpr float ChestHeight = 112.36f;
  static constexpr float RewardFadeSeconds = 0.45f;

  bool IsOpened = false;
  engine::Ref<ChestsPanel> Controller;
  std::int32_t ID = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("_animator", &ChestUI::_animator);
    d.Field("_chest", &ChestUI::_chest);
    d.Field("_reward", &ChestUI::_reward);
    d.Field("_coin", &ChestUI::_coin);
    d.Field("_amount", &ChestUI::_amount);
  }

  // Closed again, idling, showing `closedSprite`.
  void ResetChest(const std::shared_ptr<engine::Sprite>& closedSprite);
  void Open();
  // Shows what the chest held: coins with their amount, or the item's icon.
  void ShowReward(const economy::ChestRewardEntry& entry,
                  const std::shared_ptr<engine::Sprite>& openedSprite);

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnDisable() override;

  engine::Image* RewardImage() const { return _reward.Get(); }
  engine::Text* Amount() const { return _amount.Get(); }
  engine::Animator* GetAnimator() const { return _animator.Get(); }

 private:
  void ShowChestImage();

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Image> _chest;
  engine::Ref<engine::Image> _reward;
  engine::Ref<engine::Image> _coin;
  engine::Ref<engine::Text> _amount;
};

}  // namespace gameui
