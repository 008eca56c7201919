/*
 * These tests compare the list of quads that UiRenderer::Build returns with what the elements on
 * the canvas should produce: positions, texture coordinates, tints, order and rotation. Build can
 * follow directly on a change to an element; it brings layout and text up to date, so most tests
 * run no frame. Quads come out in hierarchy order, with later siblings in front, and the tests
 * rely on that when they index the list. The button test is the exception, as it needs frames for
 * the button state to reach its image.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "UiFixture.h"
#include "engine/render/Font.h"

namespace {

using engine::Color;
using engine::FillMethod;
using engine::Image;
using engine::ImageType;
using engine::Object;
using engine::UiQuad;
using engine::UiRenderer;
using engine::Vec2;

class UiRendererTest : public uitest::UiFixture {};

void ExpectVec(Vec2 actual, Vec2 expected, const char* label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << label;
}

struct FillCase {
  const char* Label;
  FillMethod Method;
  int Origin;
  float Amount;
  Vec2 Min, Max, UvMin, UvMax;
};

TEST_F(UiRendererTest, FilledImageShowsItsFillAmountFromItsOrigin) {
  // Origin 0 fills from the left or bottom, 1 from the right or top. The quad and its texture
  // coordinates are cut by the same share, so the picture is cropped and not squeezed. For "top
  // tenth", 0.1 of the 200-pixel height is 20, giving y from 280 to 300 and v from 0.9 to 1.
  const FillCase cases[] = {
      {"left quarter",
       FillMethod::Horizontal,
       0,
       0.25f,
       {100, 100},
       {200, 300},
       {0, 0},
       {0.25f, 1}},
      {"right half", FillMethod::Horizontal, 1, 0.5f, {300, 100}, {500, 300}, {0.5f, 0}, {1, 1}},
      {"bottom three quarters",
       FillMethod::Vertical,
       0,
       0.75f,
       {100, 100},
       {500, 250},
       {0, 0},
       {1, 0.75f}},
      {"top tenth", FillMethod::Vertical, 1, 0.1f, {100, 280}, {500, 300}, {0, 0.9f}, {1, 1}},
      {"over full clamps", FillMethod::Horizontal, 0, 1.5f, {100, 100}, {500, 300}, {0, 0}, {1, 1}},
  };
  Image& bar = ImageAt(canvasObject, "bar", {100, 100}, {500, 300});
  bar.Type = ImageType::Filled;
  for (const FillCase& c : cases) {
    bar.Method = c.Method;
    bar.FillOrigin = c.Origin;
    bar.FillAmount = c.Amount;
    const auto& quads = UiRenderer::Build();
    ASSERT_EQ(quads.size(), 1u) << c.Label;
    ExpectVec(quads[0].Min, c.Min, c.Label);
    ExpectVec(quads[0].Max, c.Max, c.Label);
    ExpectVec(quads[0].UvMin, c.UvMin, c.Label);
    ExpectVec(quads[0].UvMax, c.UvMax, c.Label);
  }
  // An empty fill produces no quad at all, not one of zero width.
  bar.FillAmount = 0;
  EXPECT_TRUE(UiRenderer::Build().empty());
}

TEST_F(UiRendererTest, QuadsFollowHierarchyOrderWithGroupAlphaAndVisibility) {
  ImageAt(canvasObject, "back", {0, 0}, {100, 100}).Color = {1, 0, 0, 1};
  Object* panel = Element(canvasObject, "panel", {0, 0}, {400, 400});
  panel->AddComponent<engine::CanvasGroup>().Alpha = 0.5f;
  Object* inner = Element(panel, "inner", {0, 0}, {400, 400});
  inner->AddComponent<engine::CanvasGroup>().Alpha = 0.5f;
  ImageAt(inner, "faded", {10, 10}, {20, 20}).Color = {0, 1, 0, 0.8f};
  ImageAt(panel, "hidden", {0, 0}, {10, 10}).GetObject().SetActive(false);
  Object* screen = Element(canvasObject, "screen", {0, 0}, {10, 10});
  // A disabled nested canvas hides its whole subtree, though the objects under it stay active.
  screen->AddComponent<engine::Canvas>().SetEnabled(false);
  ImageAt(screen, "switched off", {0, 0}, {10, 10});
  // Tinted by a shared material: changing the material recolours it.
  auto material = std::make_shared<engine::Material>(Color{0, 0, 1, 1});
  ImageAt(canvasObject, "front", {50, 50}, {60, 60}).Material = material;

  const auto& quads = UiRenderer::Build();
  // Back, faded and front remain; the inactive image and the one under the disabled canvas add
  // nothing.
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].Tint, (Color{1, 0, 0, 1}));
  EXPECT_NEAR(quads[1].Tint.a, 0.2f, 1e-6);  // 0.8 x 0.5 x 0.5
  EXPECT_EQ(quads[2].Tint, (Color{0, 0, 1, 1}));
  material->SetColor({1, 1, 0, 1});
  // The image itself is not touched, so Build has to read the material's colour anew.
  EXPECT_EQ(UiRenderer::Build()[2].Tint, (Color{1, 1, 0, 1}));
}

TEST_F(UiRendererTest, SlicedSpriteKeepsItsBordersUnstretched) {
  Image& panel = ImageAt(canvasObject, "panel", {0, 0}, {200, 100});
  panel.Sprite = engine::Sprite::Generated("rounded", 64, 16);
  panel.Type = ImageType::Sliced;
  const auto& quads = UiRenderer::Build();
  // The nine parts run row by row from the bottom left, so index 4 is the centre.
  ASSERT_EQ(quads.size(), 9u);
  ExpectVec(quads[0].Max, {16, 16}, "bottom-left corner");
  // The 16-pixel border is a quarter of the 64-pixel sprite. On screen it keeps its 16 pixels,
  // which leaves (16, 16)..(184, 84) for the stretched centre of the 200 x 100 panel.
  ExpectVec(quads[0].UvMax, {0.25f, 0.25f}, "bottom-left corner uv");
  ExpectVec(quads[4].Min, {16, 16}, "centre");
  ExpectVec(quads[4].Max, {184, 84}, "centre");
  EXPECT_NE(quads[0].Texture, 0u);
}

// An outline is the graphic again behind it: the image grown by the width, the letters
// repeated round themselves, in the outline colour faded with the graphic.
TEST_F(UiRendererTest, OutlinesDrawBehindImagesAndLetters) {
  Image& panel = ImageAt(canvasObject, "panel", {100, 100}, {300, 200});
  panel.Sprite = engine::Sprite::Generated("rounded", 64, 16);
  panel.Type = ImageType::Sliced;
  panel.Color = {1, 0, 0, 0.5f};
  panel.OutlineWidth = 4;
  panel.OutlineColor = {0, 0, 1, 1};
  auto& text = Element(canvasObject, "label", {100, 100}, {300, 200})->AddComponent<engine::Text>();
  text.SetText("A");
  text.OutlineWidth = 3;
  const auto& quads = UiRenderer::Build();
  // Nine outline parts, nine image parts, eight copies of the letter round it, then the letter
  // itself.
  ASSERT_EQ(quads.size(), 9u + 9u + 8u + 1u);
  ExpectVec(quads[0].Min, {96, 96}, "the outline's corner");
  ExpectVec(quads[8].Max, {304, 204}, "the outline's far corner");
  // The outline's alpha of 1 is multiplied by the image's 0.5.
  EXPECT_EQ(quads[0].Tint, (Color{0, 0, 1, 0.5f}));
  ExpectVec(quads[9].Min, {100, 100}, "the image itself");
  const UiQuad& letter = quads.back();
  // Quads 18 to 25 are the letter's outline copies. Each lies 3 pixels from the letter, diagonal
  // ones included, so the outline has the same width all round.
  for (int i = 18; i < 26; ++i) {
    EXPECT_EQ(quads[i].Tint, (Color{0, 0, 0, 1}));
    EXPECT_NEAR(glm::distance(quads[i].Min, letter.Min), 3, 1e-3f);
  }
}

// A turned element turns its quads about its pivot, and carries its children round with it.
TEST_F(UiRendererTest, TurnedElementsTurnTheirQuadsAndChildren) {
  Object* wheel = Element(canvasObject, "wheel", {500, 500}, {700, 700});
  wheel->GetComponent<engine::RectTransform>()->Pivot = {0.5f, 0.5f};
  // Moving the pivot to the middle would shift the rectangle by half its size; this position keeps
  // it at (500, 500)..(700, 700).
  wheel->GetComponent<engine::RectTransform>()->AnchoredPosition = {600, 600};
  wheel->AddComponent<Image>();
  wheel->GetTransform().SetLocalEulerAngles({0, 0, 90});
  ImageAt(wheel, "spoke", {150, 90}, {200, 110});  // To the right of the wheel's middle.
  const auto& quads = UiRenderer::Build();
  ASSERT_EQ(quads.size(), 2u);
  // Euler angles are given in degrees, while a quad's angle is in radians.
  EXPECT_NEAR(quads[0].Angle, engine::math::Pi / 2, 1e-4f);
  ExpectVec(quads[0].Pivot, {600, 600}, "the wheel's pivot");
  // The spoke's corner sat 50 right and 10 down of the middle; a quarter turn puts it above.
  EXPECT_NEAR(quads[1].Angle, engine::math::Pi / 2, 1e-4f);
  // The spoke's pivot is its bottom-left corner, (50, -10) from the wheel's middle. A quarter turn
  // anticlockwise maps (x, y) to (-y, x), so it becomes (10, 50) and lands at (610, 650).
  ExpectVec(quads[1].Pivot, {610, 650}, "the spoke's pivot, turned");
}

TEST_F(UiRendererTest, ChineseTextBecomesGlyphQuadsFromTheFontAtlas) {
  Object* o = Element(canvasObject, "title", {100, 100}, {500, 200});
  auto& text = o->AddComponent<engine::Text>();
  text.SetText("你好，世界");
  text.FontSize = 40;
  text.Alignment = engine::TextAnchor::MiddleCenter;
  const auto& quads = UiRenderer::Build();
  // The full-width comma has a glyph too, so five characters give five quads.
  ASSERT_EQ(quads.size(), 5u);
  EXPECT_EQ(text.Layout().LineCount(), 1);
  // Starts beyond any possible position, so the first quad replaces both values.
  float left = 1e9f, right = -1e9f;
  for (const UiQuad& q : quads) {
    EXPECT_EQ(q.Texture, engine::Font::Shared(40).Texture());
    EXPECT_GT(q.Max.x - q.Min.x, 2);  // Real bitmaps, not blanks.
    EXPECT_GT(q.UvMax.x, q.UvMin.x);
    EXPECT_GT(q.Min.y, 100);
    EXPECT_LT(q.Max.y, 200);
    left = std::min(left, q.Min.x);
    right = std::max(right, q.Max.x);
  }
  // The margins may differ a little, because glyph bitmaps do not fill the whole width the layout
  // gives them.
  EXPECT_NEAR(left - 100, 500 - right, 4);  // Centred.

  // Narrow: CJK breaks between any two characters; words break at spaces.
  o->GetComponent<engine::RectTransform>()->SizeDelta = {90, 100};
  // Called for its side effect: the text is laid out again for the new width. About two characters
  // of size 40 fit into 90, so five need at least three lines.
  UiRenderer::Build();
  EXPECT_GE(text.Layout().LineCount(), 3);
  EXPECT_LE(text.Layout().Width(), 90);
  text.SetText("hello world");
  o->GetComponent<engine::RectTransform>()->SizeDelta = {150, 100};
  UiRenderer::Build();
  EXPECT_EQ(text.Layout().LineCount(), 2);
  // Without wrapping the text keeps to one line, whatever the element's width.
  text.Wrap = false;
  UiRenderer::Build();
  EXPECT_EQ(text.Layout().LineCount(), 1);
}

TEST_F(UiRendererTest, ButtonTintsItsGraphicWhilePressedAndWhenDisabled) {
  Image& image = ImageAt(canvasObject, "button", {0, 0}, {100, 100});
  auto& button = image.GetObject().AddComponent<engine::Button>();
  // The frame comes first so that the button can pass its current state on to the image. The
  // fixture's default setup does not route the pointer in frames, so the pressed state set by
  // Process holds until the next call.
  auto TintNow = [&] {
    runtime.Frame();
    return UiRenderer::Build().at(0).Tint;
  };
  EXPECT_EQ(TintNow(), button.NormalColor);
  engine::EventSystem::Current().Process(true, true, false, {50, 50});
  EXPECT_EQ(TintNow(), button.PressedColor);
  engine::EventSystem::Current().Process(false, false, true, {50, 50});
  EXPECT_EQ(TintNow(), button.NormalColor);
  button.Interactable = false;
  EXPECT_EQ(TintNow(), button.DisabledColor);
}

}  // namespace
