#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "ui/core/AScreenSwitcher.h"

namespace UICoreECS {

// Plays a show or hide state on an animator for a set time, holds its last frame for one
// frame, then disables the animator and relays. Without _hideAnim, hiding relays at once.
class UAnimScreenSwitch final : public ATimedSwitcher {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_anim", &UAnimScreenSwitch::_anim);
    d.Field("_showAnimKeyword", &UAnimScreenSwitch::_showAnimKeyword);
    d.Field("_hideAnimKeyword", &UAnimScreenSwitch::_hideAnimKeyword);
    d.Field("_animTime", &UAnimScreenSwitch::_animTime);
    d.Field("_hideTime", &UAnimScreenSwitch::_hideTime);
    d.Field("_hideAnim", &UAnimScreenSwitch::_hideAnim);
  }

  void StopChain() override;

 protected:
  engine::Routine Step(bool show) override;

 private:
  void SetAnimEnabled(bool enabled);

  engine::Ref<engine::Animator> _anim;
  std::string _showAnimKeyword = "Show";
  std::string _hideAnimKeyword = "Hide";
  float _animTime = 0.5f;
  float _hideTime = 0.5f;
  bool _hideAnim = true;
};

}  // namespace UICoreECS
