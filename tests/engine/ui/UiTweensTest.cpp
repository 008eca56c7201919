/*
 * These tests run tweens on UI components in fixed 0.1 s frames and check both the values they
 * reach and when they stop. A tween belongs to the component it changes, so killing or destroying
 * one component must leave the tweens of others alone.
 */
#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiTweens.h"

namespace {

using namespace engine;

class UiTweensTest : public uitest::UiFixture {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(0.1f);
  }
};

TEST_F(UiTweensTest, FillFadeTintAndAnchorReachTheirTargets) {
  Image& bar = ImageAt(canvasObject, "Bar", {0, 0}, {100, 10});
  auto& group = bar.GetObject().AddComponent<CanvasGroup>();
  auto* rect = bar.GetComponent<RectTransform>();
  bar.FillAmount = 0;
  tween::FillAmount(bar, 0.5f, 0.3f);
  tween::Fade(group, 0, 0.3f);
  tween::Tint(bar, Color{1, 0, 0, 1}, 0.3f);
  tween::AnchorPos(*rect, {40, 20}, 0.3f);
  // One of three frames: the 0.3 s tweens must be under way but not finished.
  Frames(1);
  EXPECT_GT(bar.FillAmount, 0);
  EXPECT_LT(bar.FillAmount, 0.5f);
  Frames(2);
  // Exact comparison, as the final step has to land on the target itself.
  EXPECT_EQ(bar.FillAmount, 0.5f);
  EXPECT_EQ(group.Alpha, 0);
  EXPECT_EQ(bar.Color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(rect->AnchoredPosition, Vec2(40, 20));
}

TEST_F(UiTweensTest, TweensBelongToTheirComponent) {
  LogCapture log;
  Image& icon = ImageAt(canvasObject, "Icon", {0, 0}, {10, 10});
  auto& group = icon.GetObject().AddComponent<CanvasGroup>();
  tween::Fade(group, 0, 1);
  Tween fade = tween::Fade(icon, 0, 1);
  // Both fades live on the same object, yet just the group's one is counted and stopped.
  EXPECT_EQ(Tweener::Kill(&group), 1);
  EXPECT_TRUE(fade.IsActive());
  Destroy(&icon);
  // 0.2 s of a 1 s fade, so it can only have ended because its image was destroyed.
  Frames(2);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(group.Alpha, 1);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
