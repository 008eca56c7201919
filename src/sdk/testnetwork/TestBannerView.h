#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk {

// The test network's banner: a strip across the bottom of the screen in its background colour
// with a 320 x 50 point ad at its centre. A point is a 360th of the screen's shorter side, as
// on a phone, so the banner keeps its share of the screen in any window.
class TestBannerView final : public engine::Behaviour {
 public:
  static constexpr float WidthPoints = 320;
  static constexpr float HeightPoints = 50;

  template <class D>
  static void Describe(D& d) {
    d.Field("_strip", &TestBannerView::_strip);
    d.Field("_ad", &TestBannerView::_ad);
    d.Field("_label", &TestBannerView::_label);
  }

  void SetBackground(engine::Color color);
  // The ad's text; empty: no ad filled yet, the strip shows its background alone.
  void SetAd(const std::string& text);
  // Screen pixels the strip covers on the current screen.
  static float HeightPixels();
  static float PointPixels();

  void Awake() override;
  void LateUpdate() override;

 private:
  void Fit();

  engine::Ref<engine::Image> _strip;
  engine::Ref<engine::RectTransform> _ad;
  engine::Ref<engine::Text> _label;
};

}  // namespace sdk
