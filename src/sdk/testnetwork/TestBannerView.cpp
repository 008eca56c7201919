/*
 * Lays out the banner strip and the ad in it, turning phone-like points into screen pixels and
 * those into canvas units. The fit is repeated in every LateUpdate, so it follows changes of
 * window size or canvas scale.
 */
#include "sdk/testnetwork/TestBannerView.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace sdk {

float TestBannerView::PointPixels() {
  // On a 1080 x 1920 screen a point is 1080 / 360 = 3 pixels, which makes the strip 150 pixels
  // high.
  return static_cast<float>(std::min(engine::Screen::Width(), engine::Screen::Height())) / 360.0f;
}

float TestBannerView::HeightPixels() {
  return HeightPoints * PointPixels();
}

void TestBannerView::SetBackground(engine::Color color) {
  if (engine::Image* strip = _strip.Get()) strip->Color = color;
}

// The ad's text changes with every impression, in the middle of play.
void TestBannerView::Awake() {
  if (engine::Text* label = _label.Get()) label->Reserve(64);
}

void TestBannerView::SetAd(const std::string& text) {
  if (engine::RectTransform* ad = _ad.Get()) ad->GetObject().SetActive(!text.empty());
  if (engine::Text* label = _label.Get()) label->SetText(text);
}

void TestBannerView::LateUpdate() {
  Fit();
}

void TestBannerView::Fit() {
  engine::Canvas* canvas = GetComponent<engine::Canvas>();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // The scale divides below; at zero or less the last layout is kept.
  if (scale <= 0) return;
  // With 3 pixels to a point and a canvas scale of 1.5, a point is 2 units and the ad 640 x 100.
  const float point = PointPixels() / scale;
  if (engine::Image* strip = _strip.Get())
    if (auto* rect = strip->GetComponent<engine::RectTransform>()) {
      rect->AnchorMin = {0, 0};
      rect->AnchorMax = {1, 0};
      rect->Pivot = {0.5f, 0};
      rect->SizeDelta = {0, HeightPoints * point};
      rect->AnchoredPosition = {0, 0};
    }
  if (engine::RectTransform* ad = _ad.Get())
    ad->SizeDelta = {WidthPoints * point, HeightPoints * point};
}

}  // namespace sdk
