#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "ui/core/AUIEntity.h"
#include "ui/rateus/RateUSConfig.h"

namespace services {
class IAnalyticsProvider;
}

namespace gameui {

class RateUSPanel;

// One star of the prompt; a press on it rates that many stars.
class RateUSStar final : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  static constexpr float PopFrom = 1.15f;
  static constexpr float PopSeconds = 0.35f;

  template <class D>
  static void Describe(D& d) {
    d.Field("_icon", &RateUSStar::_icon);
  }

  void SetUp(RateUSPanel& controller, int id);
  // Pops the icon and swaps its material, only when the mark changes.
  void SetMarked(bool marked, const std::shared_ptr<engine::Material>& material);
  bool Marked() const { return _marked; }
  void OnPointerDown(const engine::PointerEventData& data) override;

 private:
  engine::Ref<engine::Image> _icon;
  std::int32_t _id = 0;
  engine::Ref<RateUSPanel> _controller;
  bool _marked = false;
};

// The rate-us pop-up: five stars and a rate button that is live once a star is chosen. Rating
// leads to the store page (with FiveStarsOnlyRedirect, only a five-star rating does); closing
// the prompt reports the stars given, 0 when none was.
class RateUSPanel final : public UICoreECS::AUIEntity {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("ActiveIcon", &RateUSPanel::ActiveIcon);
    d.Field("InActiveIcon", &RateUSPanel::InActiveIcon);
    d.Field("_stars", &RateUSPanel::_stars);
    d.Field("_rateButton", &RateUSPanel::_rateButton);
    d.Field("_rateUSConfig", &RateUSPanel::_rateUSConfig);
  }

  std::shared_ptr<engine::Material> ActiveIcon;
  std::shared_ptr<engine::Material> InActiveIcon;

  void Awake() override;
  void OnDestroy() override;
  void Init(ecs::World& world, ecs::Entity screen) override;

  void Mark(int id);
  void OnRate();
  // Bound to the screen's show event: every prompt starts without a rating.
  void OnShow();
  // Bound to the screen's hide event.
  void OnHide();
  int Result() const { return result; }

 private:
  std::vector<engine::Ref<RateUSStar>> _stars;
  engine::Ref<engine::Button> _rateButton;
  std::shared_ptr<RateUSBehaviourConfig> _rateUSConfig;
  ecs::World* _world = nullptr;
  std::int32_t result = -1;
  bool _fiveStarsRedirect = false;
  std::string _redirectUrl;
  std::shared_ptr<services::IAnalyticsProvider> _analytics;
  int _rateToken = 0;
};

}  // namespace gameui
