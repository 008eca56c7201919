/*
 * This test draws a canvas through the real OpenGL renderer, saves a screenshot and checks the
 * colours of chosen pixels. Shoot runs the frames and loads the image into the pixel buffer; At
 * and Close then read and compare it. Without a display or a window the test is skipped. Sample
 * points are given in canvas units and scaled to the actual window size.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "UiFixture.h"
#include "engine/render/RenderBackend.h"
#include "support/TestSupport.h"

namespace {

using engine::Color;
using engine::Vec2;

// A canvas drawn by the real OpenGL backend into a screenshot (skipped without a display).
class UiWindowTest : public uitest::UiFixture {
 protected:
  UiWindowTest() : UiFixture({.Window = true, .InFrame = true}) {}
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    if (!runtime.HasWindow) GTEST_SKIP() << "no OpenGL 3.3 window here";
  }
  // RGB of the screenshot's pixel (x, y) counted from the bottom-left, like the UI.
  Color At(int x, int y) const {
    // The image is stored top row first with three bytes per pixel, so y = 0 reads row h - 1.
    const unsigned char* p = &pixels[(static_cast<std::size_t>(h - 1 - y) * w + x) * 3];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  static bool Close(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.1f && std::abs(a.g - b.g) < 0.1f && std::abs(a.b - b.b) < 0.1f;
  }
  void Shoot() {
    runtime.Frame();  // The window reports its size to the canvas.
    std::string path = dir / "ui.png";
    engine::Renderer::RequestScreenshot(path);
    // The request is served by this frame, so the file can be read only afterwards.
    runtime.Frame();
    if (const char* keep = std::getenv("ZTR_KEEP_SHOT"))
      std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    int channels = 0;
    // This stb_image setting is global; At depends on rows starting at the top.
    stbi_set_flip_vertically_on_load(0);
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    // A failed assertion leaves only this helper, not the test. The width then stays 0, which the
    // test checks after calling Shoot.
    ASSERT_TRUE(data);
    pixels.assign(data, data + static_cast<std::size_t>(w) * h * 3);
    stbi_image_free(data);
  }

  testsupport::TempDir dir;
  std::vector<unsigned char> pixels;
  int w = 0, h = 0;
};

TEST_F(UiWindowTest, CanvasElementsReachTheScreenScaledToTheWindow) {
  const Color navy{0.1f, 0.1f, 0.3f, 1}, green{0.2f, 0.8f, 0.2f, 1}, gold{1, 0.8f, 0, 1};
  engine::Object* back = Element(canvasObject, "back", {0, 0}, {1080, 1920});
  back->GetComponent<engine::RectTransform>()->Stretch();
  back->AddComponent<engine::Image>().Color = navy;
  auto& button = ImageAt(canvasObject, "button", {240, 800}, {840, 1040});
  button.Sprite = engine::Sprite::Generated("rounded", 64, 24);
  button.Type = engine::ImageType::Sliced;
  button.Color = green;
  engine::Object* label = Element(&button.GetObject(), "label", {0, 0}, {600, 240});
  auto& text = label->AddComponent<engine::Text>();
  text.SetText("开始游戏");
  text.FontSize = 120;
  text.Alignment = engine::TextAnchor::MiddleCenter;
  auto& bar = ImageAt(canvasObject, "bar", {0, 1800}, {1080, 1920});
  bar.Color = gold;
  bar.Type = engine::ImageType::Filled;
  bar.FillAmount = 0.5f;
  Shoot();
  ASSERT_GT(w, 0);

  // A 540-pixel window gives s = 0.5, so canvas point (100, 1860) is read at pixel (50, 930).
  float s = w / 1080.0f;  // A portrait window: the canvas matches its width.
  auto P = [s](float x, float y) { return Vec2(x * s, y * s); };
  auto Check = [&](Vec2 p, const Color& c, const char* what) {
    EXPECT_TRUE(Close(At(static_cast<int>(p.x), static_cast<int>(p.y)), c)) << what;
  };
  Check(P(100, 100), navy, "background");
  Check(P(260, 920), green, "button body");
  // This point is 2 units inside the button's top-left corner at (240, 1040), within the 24-unit
  // rounding, so the background must show through.
  Check(P(242, 1038), navy, "rounded corner left open");
  Check(P(100, 1860), gold, "filled half of the bar");
  Check(P(900, 1860), navy, "empty half of the bar");
  // The label's strokes are white over the button.
  int white = 0;
  // The scanned area stays inside the button, away from its edges, so white there can come only
  // from the label.
  for (int y = static_cast<int>(840 * s); y < static_cast<int>(1000 * s); ++y)
    for (int x = static_cast<int>(300 * s); x < static_cast<int>(780 * s); ++x)
      white += Close(At(x, y), {1, 1, 1, 1});
  EXPECT_GT(white, 200);
}

}  // namespace
