#pragma once

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/core/AUIEntity.h"

namespace ads {
class IAdsService;
}

namespace gameui {

// The skip-level offer of the game-play screen, shown after repeated failures: a rewarded
// ad skips the level. Show and Hide are idempotent; the flag changes when the fade starts.
class SkipLevelPanel : public UICoreECS::AUIEntity {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_group", &SkipLevelPanel::_group);
    d.Field("_skip", &SkipLevelPanel::_skip);
  }

  // Puts a game::SkipLevelView of this panel on the screen entity.
  void Init(ecs::World& world, ecs::Entity screen) override;
  void Show();
  void Hide();
  // The skip button's click: asks for the rewarded ad while shown, and reports availability.
  void Do();

  bool IsShown() const { return _shown; }
  void SetAdsService(std::shared_ptr<ads::IAdsService> service) {
    _adsService = std::move(service);
  }

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::CanvasGroup> _group;
  engine::Ref<engine::Button> _skip;
  std::shared_ptr<ads::IAdsService> _adsService;
  bool _shown = false;
  int _clickToken = 0;
};

}  // namespace gameui
