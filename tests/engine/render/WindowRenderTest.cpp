#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "support/TestRuntime.h"
#include "support/TestSupport.h"

namespace {

using engine::Color;

struct Image {
  int W = 0, H = 0;
  std::vector<unsigned char> Rgb;
  // (x, y) from the top-left, as the file stores it.
  Color At(int x, int y) const {
    const unsigned char* p = &Rgb[(static_cast<std::size_t>(y) * W + x) * 3];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  // Share of pixels close to `c`.
  float Share(const Color& c) const {
    int n = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) n += Close(At(x, y), c);
    return static_cast<float>(n) / static_cast<float>(W * H);
  }
  static bool Close(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.1f && std::abs(a.g - b.g) < 0.1f && std::abs(a.b - b.b) < 0.1f;
  }
};

Image Load(const std::string& path) {
  Image image;
  int channels = 0;
  stbi_set_flip_vertically_on_load(0);
  unsigned char* data = stbi_load(path.c_str(), &image.W, &image.H, &channels, 3);
  if (data) {
    image.Rgb.assign(data, data + static_cast<std::size_t>(image.W) * image.H * 3);
    stbi_image_free(data);
  }
  return image;
}

class WindowRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto backend = engine::MakeGlRenderer(runtime, {});
    if (!backend) GTEST_SKIP() << "no OpenGL 3.3 window here";
    runtime.Add(std::move(backend));
    auto* o = engine::Object::Create("camera");
    o->GetTransform().SetPosition({0, 0, -5});
    camera = &o->AddComponent<engine::Camera>();
    camera->BackgroundColor = sky;
  }
  engine::MeshRenderer& Box(Color c, bool unlit) {
    auto& r = engine::Object::Create("box")->AddComponent<engine::MeshRenderer>();
    r.SetSharedMaterial(std::make_shared<engine::Material>(c, unlit));
    return r;
  }
  Image Shoot() {
    std::string path = dir / "shot.png";
    engine::Renderer::RequestScreenshot(path);
    runtime.Frame();
    return Load(path);
  }

  const Color sky{0.2f, 0.4f, 0.8f, 1};
  testsupport::TempDir dir;
  testsupport::TestRuntime runtime;
  engine::Camera* camera = nullptr;
};

TEST_F(WindowRenderTest, RedBoxOnSkyWithUiOnTop) {
  Box({1, 0, 0, 1}, true).GetTransform().SetLocalScale({2, 2, 2});
  engine::UiQuad corner;
  corner.Min = {0, 0};
  corner.Max = {100, 100};
  corner.Tint = {0, 1, 0, 1};
  runtime.Frame();
  engine::Renderer::Device().SubmitUi(&corner, 1);
  Image shot = Shoot();
  ASSERT_EQ(shot.W, engine::Screen::Width());
  ASSERT_EQ(shot.H, engine::Screen::Height());
  EXPECT_TRUE(Image::Close(shot.At(shot.W / 2, shot.H / 2), {1, 0, 0, 1}));
  EXPECT_TRUE(Image::Close(shot.At(shot.W / 2, 10), sky));
  // The UI origin is the bottom-left corner.
  EXPECT_TRUE(Image::Close(shot.At(50, shot.H - 50), {0, 1, 0, 1}));
  EXPECT_TRUE(Image::Close(shot.At(50, 50), sky));
  // The box's near face, 4 m away under a 60 degree view, is about 416 pixels square.
  float red = shot.Share({1, 0, 0, 1});
  EXPECT_GT(red, 0.30f);
  EXPECT_LT(red, 0.37f);
}

TEST_F(WindowRenderTest, LitFacesAreShadedAndMaterialColourChangesShow) {
  auto& box = Box({0.6f, 0.6f, 0.6f, 1}, false);
  box.GetTransform().SetEulerAngles({30, 40, 0});
  Image lit = Shoot();
  // The faces turned differently to the light come out in different shades of grey.
  float darkest = 1, brightest = 0;
  for (int x = lit.W / 2 - 60; x <= lit.W / 2 + 60; x += 4) {
    for (int y = lit.H / 2 - 60; y <= lit.H / 2 + 60; y += 4) {
      Color c = lit.At(x, y);
      ASSERT_FALSE(Image::Close(c, sky)) << x << "," << y;
      darkest = std::min(darkest, c.r);
      brightest = std::max(brightest, c.r);
    }
  }
  EXPECT_GT(brightest - darkest, 0.1f);
  box.SharedMaterial()->SetColor({0, 0, 0, 1});
  Image dark = Shoot();
  EXPECT_TRUE(Image::Close(dark.At(dark.W / 2, dark.H / 2), {0, 0, 0, 1}));
  auto& stats = static_cast<engine::GlRenderDevice&>(engine::Renderer::Device()).Stats();
  EXPECT_EQ(stats.Cameras, 1);
  EXPECT_EQ(stats.Instances, 1);
}

TEST_F(WindowRenderTest, CameraDrawsIntoARenderTextureShownByTheUi) {
  auto target = std::make_shared<engine::RenderTexture>(64, 64);
  auto* o = engine::Object::Create("preview");
  o->GetTransform().SetPosition({100, 0, -5});
  auto& preview = o->AddComponent<engine::Camera>();
  preview.TargetTexture = target;
  preview.BackgroundColor = {1, 1, 0, 1};
  engine::UiQuad quad;
  quad.Min = {0, 0};
  quad.Max = {200, 200};
  quad.Texture = target->Id();
  engine::Renderer::Device().SubmitUi(&quad, 1);
  Image shot = Shoot();
  EXPECT_TRUE(Image::Close(shot.At(100, shot.H - 100), {1, 1, 0, 1}));
  EXPECT_TRUE(Image::Close(shot.At(300, shot.H - 100), sky));
  auto& stats = static_cast<engine::GlRenderDevice&>(engine::Renderer::Device()).Stats();
  EXPECT_EQ(stats.Cameras, 2);

  // Shown by nothing, the preview is not drawn; on a mesh it is.
  runtime.Frame();
  EXPECT_EQ(stats.Cameras, 1);
  auto& screen = Box({1, 1, 1, 1}, true);
  screen.SharedMaterial()->SetTexture(target->Id());
  runtime.Frame();
  EXPECT_EQ(stats.Cameras, 2);
}

// A box over a lit floor darkens the floor beside it, away from the light; one that casts no
// shadow, or a device with shadows off, leaves the floor evenly lit.
TEST_F(WindowRenderTest, ABoxShadowsTheFloorUnlessItCastsNone) {
  camera->GetTransform().SetPosition({0, 6, -6});
  camera->GetTransform().SetEulerAngles({45, 0, 0});
  auto* sun = engine::Object::Create("sun");
  sun->GetTransform().SetEulerAngles({60, 0, 0});  // Shines down and away from the camera.
  sun->AddComponent<engine::Light>();
  auto& floor = engine::Object::Create("floor")->AddComponent<engine::MeshRenderer>();
  floor.SetMesh("plane");
  floor.CastShadows = false;
  floor.SetSharedMaterial(std::make_shared<engine::Material>(Color{0.8f, 0.8f, 0.8f, 1}));
  auto& box = Box({0.8f, 0.2f, 0.2f, 1}, false);
  box.GetTransform().SetPosition({0, 2.5f, 0});
  // Behind the box as the camera sees it lies its shadow; the floor to the side is lit.
  const engine::Vec3 shaded = engine::Vec3(0, 0, 1.5f), open = engine::Vec3(3, 0, 1.5f);
  auto floorAt = [&](const Image& shot, const engine::Vec3& p) {
    engine::Vec3 s = camera->WorldToScreenPoint(p);
    return shot.At(static_cast<int>(s.x), shot.H - 1 - static_cast<int>(s.y)).r;
  };
  auto& device = static_cast<engine::GlRenderDevice&>(engine::Renderer::Device());
  Image shadowed = Shoot();
  EXPECT_LT(floorAt(shadowed, shaded), floorAt(shadowed, open) * 0.8f);
  Image kept = Shoot();
  EXPECT_EQ(device.Stats().ShadowMapDraws, 0) << "nothing moved, the map is kept";
  EXPECT_LT(floorAt(kept, shaded), floorAt(kept, open) * 0.8f);
  box.CastShadows = false;
  Image none = Shoot();
  EXPECT_NEAR(floorAt(none, shaded), floorAt(none, open), 0.05f);
  box.CastShadows = true;
  device.SetLighting({.Shadows = false});
  Image off = Shoot();
  EXPECT_NEAR(floorAt(off, shaded), floorAt(off, open), 0.05f);
  device.SetLighting({});
  Image back = Shoot();
  EXPECT_LT(floorAt(back, shaded), floorAt(back, open) * 0.8f);
}

// Blocks of one colour side by side still show where one ends: their faces' borders darken.
TEST_F(WindowRenderTest, EdgeShadeDarkensTheBordersOfEachFace) {
  auto material = std::make_shared<engine::Material>(Color{0.8f, 0.8f, 0.8f, 1}, true);
  material->SetEdgeShade(0.5f);
  for (float x : {-0.5f, 0.5f}) {
    auto& r = engine::Object::Create("block")->AddComponent<engine::MeshRenderer>();
    r.SetSharedMaterial(material);
    r.GetTransform().SetPosition({x, 0, 0});
  }
  Image shot = Shoot();
  // Unlit, so only the edge term shades: the seam between the blocks is dark, the middle of
  // a face is not.
  const int y = shot.H / 2;
  EXPECT_GT(shot.At(shot.W / 2 - shot.H / 8, y).r, 0.75f);
  EXPECT_LT(shot.At(shot.W / 2, y).r, 0.6f);
}

// A turned UI quad covers its rectangle turned about its pivot: a bar turned a quarter stands.
TEST_F(WindowRenderTest, TurnedUiQuadTurnsAboutItsPivot) {
  engine::UiQuad bar;
  bar.Min = {100, 290};
  bar.Max = {300, 310};
  bar.Tint = {0, 1, 0, 1};
  bar.Pivot = {200, 300};
  bar.Angle = engine::math::Pi / 2;
  runtime.Frame();
  engine::Renderer::Device().SubmitUi(&bar, 1);
  Image shot = Shoot();
  const int top = shot.H - 1;
  EXPECT_TRUE(Image::Close(shot.At(200, top - 380), {0, 1, 0, 1}));   // Above the pivot.
  EXPECT_FALSE(Image::Close(shot.At(120, top - 300), {0, 1, 0, 1}));  // Where it lay.
}

}  // namespace
