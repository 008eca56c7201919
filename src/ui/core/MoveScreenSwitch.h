#pragma once

#include "engine/core/Object.h"
#include "ui/core/AScreenSwitcher.h"

namespace UICoreECS {

// Slides a transform from the hide anchor to the show anchor (hiding: back), linearly over
// _transitionTime seconds of game time. Each slide starts from its own start anchor, also
// after an interrupted one.
class MoveScreenSwitch final : public ATimedSwitcher {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_hidepoint", &MoveScreenSwitch::_hidepoint);
    d.Field("_showPoint", &MoveScreenSwitch::_showPoint);
    d.Field("_screenTransform", &MoveScreenSwitch::_screenTransform);
    d.Field("_transitionTime", &MoveScreenSwitch::_transitionTime);
  }

 protected:
  engine::Routine Step(bool show) override;
  void Skip(bool show) override;

 private:
  engine::TransformRef _hidepoint;
  engine::TransformRef _showPoint;
  engine::TransformRef _screenTransform;
  float _transitionTime = 1;
};

}  // namespace UICoreECS
