#pragma once

#include <cstdint>
#include <memory>

#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "ui/core/AUIEntity.h"

namespace ads {
class IAdsService;
class IRewardedAdEvents;
}  // namespace ads

namespace gameui {

// A "+coins" button: the remote `store_reward` coins for an ad. Coin labels redraw a moment
// after any ad reward, when the coins have been added.
class AddCoinsButton final : public UICoreECS::AUIEntity {
 public:
  static constexpr float RefreshDelay = 0.2f;

  template <class D>
  static void Describe(D& d) {
    d.Field("_button", &AddCoinsButton::_button);
  }

  // Keeps the world and finds the ads service.
  void Init(ecs::World& world, ecs::Entity screen) override;
  void AddCoins();
  // Starts the delayed redraw of every coin label.
  void UIUpdate();

  int Amount() const { return _amount; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine RefreshLater();

  engine::Ref<engine::Button> _button;
  std::int32_t _amount = 0;
  ecs::World* _world = nullptr;
  std::shared_ptr<ads::IAdsService> _adsService;
  std::shared_ptr<ads::IAdsService> _rewardSource;
  int _clickToken = 0;
  int _rewardToken = 0;
};

// A button granting a set amount of coins for an ad, leaving availability to the ads service.
class AddCoinsForAd final : public engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_amount", &AddCoinsForAd::_amount);
    d.Field("_button", &AddCoinsForAd::_button);
  }

  void AddCoins();

  void Awake() override;
  void OnDestroy() override;

 private:
  std::int32_t _amount = 100;
  engine::Ref<engine::Button> _button;
  std::shared_ptr<ads::IAdsService> _adsService;
  int _clickToken = 0;
};

}  // namespace gameui
