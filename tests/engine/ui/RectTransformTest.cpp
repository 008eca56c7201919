/*
 * These tests check where UI rectangles end up on screen, given their anchors, pivot, size, scale
 * and the canvas scale. The shared fixture starts with a 1080 x 1920 screen and a root canvas, so
 * one canvas unit is one pixel until a test resizes the screen. Tests write plain fields on
 * RectTransform or Canvas, run the layout with ForceUpdateCanvases, then compare the resulting
 * rectangles in pixels. The order matters, since field changes are picked up by the layout and not
 * at the moment they are written.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using engine::Object;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

class RectTransformTest : public uitest::UiFixture {};

// Compares corner by corner with a tolerance, as scaled positions are float products; the label
// tells which table row failed.
void ExpectRect(const Rect& actual, Vec2 min, Vec2 max, const char* label) {
  EXPECT_NEAR(actual.Min.x, min.x, 1e-3) << label;
  EXPECT_NEAR(actual.Min.y, min.y, 1e-3) << label;
  EXPECT_NEAR(actual.Max.x, max.x, 1e-3) << label;
  EXPECT_NEAR(actual.Max.y, max.y, 1e-3) << label;
}

struct PlacementCase {
  const char* Label;
  Vec2 AnchorMin, AnchorMax, Pivot, SizeDelta, Position;
  Vec2 ScreenMin, ScreenMax;
};

// The parent covers (100, 100)..(500, 300) of a screen with one pixel per canvas unit.
TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionPlaceTheRectInItsParent) {
  // The anchors pick a point or span of the 400 x 200 parent, SizeDelta is added to that span, and
  // the pivot lands at the anchor plus Position. For "centred, moved" the anchor is (300, 200),
  // the pivot goes to (330, 180), and half of 100 x 50 on each side gives (280, 155)..(380, 205).
  // With margins, 400 - 20 and 200 - 20 leave 380 x 180.
  const PlacementCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {250, 175}, {350, 225}},
      {"centred, moved",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {100, 50},
       {30, -20},
       {280, 155},
       {380, 205}},
      {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 100}, {500, 300}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {-20, -20},
       {0, 0},
       {110, 110},
       {490, 290}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -10}, {440, 240}, {490, 290}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {5, 5}, {105, 105}, {115, 115}},
      {"horizontal band", {0, .5f}, {1, .5f}, {.5f, 0}, {0, 40}, {0, 10}, {100, 210}, {500, 250}},
      {"pivot top-left",
       {.5f, .5f},
       {.5f, .5f},
       {0, 1},
       {100, 100},
       {0, 0},
       {300, 100},
       {400, 200}},
      {"quarter anchors",
       {.25f, .5f},
       {.75f, 1},
       {.5f, .5f},
       {0, 0},
       {0, 0},
       {200, 200},
       {400, 300}},
  };
  Object* parent = Element(canvasObject, "parent", {100, 100}, {500, 300});
  for (const PlacementCase& c : cases) {
    Object* o = Object::Create(c.Label);
    o->SetParent(parent, false);
    auto& rt = o->AddComponent<RectTransform>();
    rt.AnchorMin = c.AnchorMin;
    rt.AnchorMax = c.AnchorMax;
    rt.Pivot = c.Pivot;
    rt.SizeDelta = c.SizeDelta;
    rt.AnchoredPosition = c.Position;
    engine::Canvas::ForceUpdateCanvases();
    ExpectRect(rt.ScreenRect(), c.ScreenMin, c.ScreenMax, c.Label);
    Vec2 size = c.ScreenMax - c.ScreenMin;
    // The local rectangle is measured from the pivot: a 50 x 50 element with pivot (1, 1) runs
    // from (-50, -50) to (0, 0).
    ExpectRect(rt.LocalRect(), -c.Pivot * size, (Vec2(1, 1) - c.Pivot) * size, c.Label);
  }
}

struct ScalingCase {
  const char* Label;
  int Width, Height;
  engine::CanvasScaleMode Mode;
  float Match;
  float Scale;
};

TEST_F(RectTransformTest, CanvasScalesTheReferenceResolutionToTheWindow) {
  using Mode = engine::CanvasScaleMode;
  // The scale comes from two ratios, window width / 1080 and window height / 1920. Expand takes
  // the smaller, so a 1080 square gives min(1, 0.5625) = 0.5625; Shrink takes the larger, so 1080
  // x 2400 gives max(1, 1.25) = 1.25. Match picks the width ratio at 0 and the height ratio at 1.
  const ScalingCase cases[] = {
      {"portrait half size", 540, 960, Mode::Expand, 0, 0.5f},
      {"square window keeps the whole height", 1080, 1080, Mode::Expand, 0, 0.5625f},
      {"square window, match width", 1080, 1080, Mode::MatchWidthOrHeight, 0, 1},
      {"square window, match height", 1080, 1080, Mode::MatchWidthOrHeight, 1, 0.5625f},
      {"tall phone, shrink", 1080, 2400, Mode::Shrink, 0, 1.25f},
  };
  // A 100-unit button in the top-right corner stays in the corner and scales with the canvas.
  auto& corner =
      *Element(canvasObject, "corner", {0, 0}, {100, 100})->GetComponent<RectTransform>();
  // With both anchors and the pivot at (1, 1) the element hangs down and left from the corner. Its
  // SizeDelta stays the 100 x 100 set by Element.
  corner.AnchorMin = corner.AnchorMax = corner.Pivot = {1, 1};
  corner.AnchoredPosition = {0, 0};
  for (const ScalingCase& c : cases) {
    engine::Screen::SetSize(c.Width, c.Height);
    canvas->ScaleMode = c.Mode;
    canvas->MatchWidthOrHeight = c.Match;
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->ScaleFactor(), c.Scale, 1e-4) << c.Label;
    Vec2 screen(c.Width, c.Height);
    // At 540 x 960 and scale 0.5 the button covers (490, 910)..(540, 960).
    ExpectRect(corner.ScreenRect(), screen - Vec2(100 * c.Scale), screen, c.Label);
    // The root rectangle fills the window in each mode, even where its shape differs from the
    // reference resolution.
    ExpectRect(canvasObject->GetComponent<RectTransform>()->ScreenRect(), {0, 0}, screen, c.Label);
  }
}

TEST_F(RectTransformTest, UiWorldPositionsAreScreenPixelsAndMovingTheTransformMovesTheRect) {
  engine::Screen::SetSize(540, 960);  // Half a pixel per canvas unit.
  Object* panel = Element(canvasObject, "panel", {100, 100}, {300, 300});
  Object* child = Element(panel, "child", {0, 0}, {20, 20});
  // Shown again (or instantiated), it is laid out at once, before the frame's layout.
  panel->SetActive(false);
  panel->SetActive(true);
  auto* rt = child->GetComponent<RectTransform>();
  // 100 units at 0.5 pixels each; no layout has been forced since the elements were made.
  EXPECT_NEAR(child->GetTransform().Position().x, 50, 1e-3);  // Its pivot, in pixels.
  EXPECT_NEAR(child->GetTransform().Position().y, 50, 1e-3);

  // A slide sets the world position; the layout takes it over as the anchored position.
  child->GetTransform().SetPosition({200, 400, 0});
  engine::Canvas::ForceUpdateCanvases();
  // The 20-unit child is 10 pixels wide at this scale.
  ExpectRect(rt->ScreenRect(), {200, 400}, {210, 410}, "moved");
  EXPECT_NEAR(rt->AnchoredPosition.x, 300, 1e-2);  // (200 - 50) px at 0.5 px per unit.
  EXPECT_NEAR(rt->AnchoredPosition.y, 700, 1e-2);

  // Setting the anchored position moves it again at the next layout.
  rt->AnchoredPosition = {0, 0};
  engine::Canvas::ForceUpdateCanvases();
  ExpectRect(rt->ScreenRect(), {50, 50}, {60, 60}, "anchored again");
}

TEST_F(RectTransformTest, LocalScaleScalesTheRectAndItsChildrenAroundThePivot) {
  Object* panel = Element(canvasObject, "panel", {100, 100}, {300, 300});
  auto* panelRect = panel->GetComponent<RectTransform>();
  panelRect->Pivot = {0.5f, 0.5f};
  panelRect->AnchoredPosition = {200, 200};  // Pivot at (200, 200), same rectangle.
  Object* child = Element(panel, "child", {0, 0}, {100, 100});
  panel->GetTransform().SetLocalScale({2, 0.5f, 1});
  engine::Canvas::ForceUpdateCanvases();
  // The pivot stays at (200, 200) while the half sizes of 100 become 200 across and 50 up.
  ExpectRect(panelRect->ScreenRect(), {0, 150}, {400, 250}, "panel");
  // The child fills the panel's lower left quarter, so its 100 x 100 becomes 200 x 50 from the
  // panel's scaled corner.
  ExpectRect(child->GetComponent<RectTransform>()->ScreenRect(), {0, 150}, {200, 200}, "child");
}

}  // namespace
