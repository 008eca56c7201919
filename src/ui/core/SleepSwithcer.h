#pragma once

#include "ui/core/AScreenSwitcher.h"

namespace UICoreECS {

// Waits, then relays: by default half a second of real time, unaffected by the time scale.
class SleepSwithcer final : public ATimedSwitcher {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_sleepTime", &SleepSwithcer::_sleepTime);
    d.Field("_unscaledTime", &SleepSwithcer::_unscaledTime);
  }

 protected:
  engine::Routine Step(bool show) override;

 private:
  float _sleepTime = 0.5f;
  bool _unscaledTime = true;
};

}  // namespace UICoreECS
