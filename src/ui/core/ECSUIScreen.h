#pragma once

#include <cstdint>
#include <vector>

#include "ecs/Entity.h"
#include "engine/core/Behaviour.h"
#include "ui/core/AScreenSwitcher.h"
#include "ui/core/AUIEntity.h"
#include "ui/core/UIEvent.h"

namespace ecs {
class World;
}

namespace UICoreECS {

using SwitcherChain = std::vector<engine::Ref<AScreenSwitcher>>;

// A screen: the root component of a screen template. Shown and hidden only by the switch
// system; showing runs the show chain (or activates the object when the chain is empty),
// hiding runs the hide chain, else the show chain's Hide, else deactivates the object.
class ECSUIScreen : public engine::Behaviour {
 public:
  int32_t ID = 0;
  int32_t Layer = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("_extensions", &ECSUIScreen::_extensions);
    d.Field("_showSwitchersChain", &ECSUIScreen::_showSwitchersChain);
    d.Field("_hideSwitchersChain", &ECSUIScreen::_hideSwitchersChain);
    d.Field("_onShow", &ECSUIScreen::_onShow);
    d.Field("_onHide", &ECSUIScreen::_onHide);
  }

  // Prepares a fresh instance for its entity: switchers, id, layer, a rectangle over the
  // parent, then the extensions in order.
  virtual ECSUIScreen* Init(ecs::World& world, ecs::Entity entity, int32_t id, int32_t layer);
  // Enable, then the show event.
  virtual void Show();
  // The hide event, then Disable.
  virtual void Hide();

  void Enable();
  void Disable();
  void LockSwithcer(AScreenSwitcher* switcher);
  void UnlockSwithcer(bool checkLock);
  // Element current + 1 of chain, or null past its end.
  AScreenSwitcher* Next(const SwitcherChain& chain, int current) const;
  // Requests this screen through the world (bindable on a template).
  void ShowSelf();

  const SwitcherChain& ShowSwitchersChain() const { return _showSwitchersChain; }
  const SwitcherChain& HideSwitchersChain() const { return _hideSwitchersChain; }
  SwitcherChain& ShowSwitchersChain() { return _showSwitchersChain; }
  SwitcherChain& HideSwitchersChain() { return _hideSwitchersChain; }
  std::vector<engine::Ref<AUIEntity>>& Extensions() { return _extensions; }
  UIEvent& OnShow() { return _onShow; }
  UIEvent& OnHide() { return _onHide; }
  // The switcher running a timed step, or null when no chain is running.
  AScreenSwitcher* LockHolder() const { return _lock.Get(); }
  ecs::World* World() const { return _world; }

 private:
  std::vector<engine::Ref<AUIEntity>> _extensions;
  SwitcherChain _showSwitchersChain;
  SwitcherChain _hideSwitchersChain;
  UIEvent _onShow;
  UIEvent _onHide;
  engine::Ref<AScreenSwitcher> _lock;
  ecs::World* _world = nullptr;
};

}  // namespace UICoreECS
