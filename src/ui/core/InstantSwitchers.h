#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "ui/core/AScreenSwitcher.h"

namespace UICoreECS {

// Switchers whose step is instant: they relay to the next one within the same call.

// Activates or deactivates an object.
class ActiveSwitcher final : public AScreenSwitcher {
 public:
  using AScreenSwitcher::Hide;
  using AScreenSwitcher::Show;

  template <class D>
  static void Describe(D& d) {
    d.Field("_screen", &ActiveSwitcher::_screen);
  }

  void Show(int current) override;
  void Hide(int current) override;

 private:
  engine::Ref<engine::Object> _screen;
};

// Enables or disables a canvas together with its raycaster.
class CanvasSwitcher final : public AScreenSwitcher {
 public:
  using AScreenSwitcher::Hide;
  using AScreenSwitcher::Show;

  template <class D>
  static void Describe(D& d) {
    d.Field("_canvas", &CanvasSwitcher::_canvas);
    d.Field("_raycaster", &CanvasSwitcher::_raycaster);
  }

  void Show(int current) override;
  void Hide(int current) override;

 private:
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::GraphicRaycaster> _raycaster;
};

// Lets pointer hits through to a canvas, or stops them.
class RaycasterSwitcher final : public AScreenSwitcher {
 public:
  using AScreenSwitcher::Hide;
  using AScreenSwitcher::Show;

  template <class D>
  static void Describe(D& d) {
    d.Field("_raycaster", &RaycasterSwitcher::_raycaster);
  }

  void Show(int current) override;
  void Hide(int current) override;

 private:
  engine::Ref<engine::GraphicRaycaster> _raycaster;
};

}  // namespace UICoreECS
