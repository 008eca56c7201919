#pragma once

#include <memory>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/world/RewardPanelViews.h"
#include "ui/core/AUIEntity.h"

namespace gameui {

// The key strip of the play screen: it comes up when a key is collected, fills the new key in
// a moment later, and fades away again.
class KeyCollectionPanel final : public UICoreECS::AUIEntity, public game::IKeyCollectionPanel {
 public:
  static constexpr float FadeSeconds = 0.16f;
  static constexpr float FillDelay = 0.8f;
  static constexpr float PopSeconds = 0.5f;

  template <class D>
  static void Describe(D& d) {
    d.Field("_group", &KeyCollectionPanel::_group);
    d.Field("_items", &KeyCollectionPanel::_items);
    d.Field("_active", &KeyCollectionPanel::_active);
    d.Field("_inActive", &KeyCollectionPanel::_inActive);
    d.Field("_activeTime", &KeyCollectionPanel::_activeTime);
  }

  // Puts a game::KeyCollectionPanelView of this panel on the screen entity.
  void Init(ecs::World& world, ecs::Entity screen) override;
  // Shows `keys` keys (1 up to the number of key images; other counts are ignored).
  void Show(int keys) override;

  int CurrentKeys() const { return _currentKeys; }

 private:
  engine::Routine ShowRoutine(int keys);

  engine::Ref<engine::CanvasGroup> _group;
  std::vector<engine::Ref<engine::Image>> _items;
  std::shared_ptr<engine::Sprite> _active;
  std::shared_ptr<engine::Sprite> _inActive;
  float _activeTime = 2;
  engine::RoutineId _routine = 0;
  int _currentKeys = 0;
};

}  // namespace gameui
