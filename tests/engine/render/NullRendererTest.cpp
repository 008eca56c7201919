#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"

namespace {

using engine::Renderer;
using engine::UiQuad;

TEST(NullRendererTest, KeepsTheLastFrameOfUiQuadsAndTextureSizes) {
  engine::Runtime runtime;
  auto backend = engine::InstallNullRenderer(runtime);
  ASSERT_EQ(&Renderer::Device(), &backend->Device());
  EXPECT_TRUE(Renderer::Device().Headless());
  auto& device = static_cast<engine::NullRenderDevice&>(backend->Device());

  engine::TextureId t = device.CreateTexture(64, 32, nullptr);
  EXPECT_EQ(device.TextureSize(t), engine::Vec2(64, 32));
  EXPECT_EQ(device.TextureSize(0), engine::Vec2(1, 1));

  UiQuad quads[2];
  quads[0].Max = {10, 10};
  quads[1].Texture = t;
  device.SubmitUi(quads, 2);
  runtime.Frame();
  ASSERT_EQ(device.LastFrameUi().size(), 2u);
  EXPECT_EQ(device.LastFrameUi()[1].Texture, t);
  runtime.Frame();
  EXPECT_TRUE(device.LastFrameUi().empty());

  device.DestroyTexture(t);
  EXPECT_EQ(device.TextureSize(t), engine::Vec2(0, 0));
}

TEST(NullRendererTest, ScreenshotLogsThatNoImageCanBeTaken) {
  engine::LogCapture log;
  Renderer::RequestScreenshot("/tmp/shot.png");
  EXPECT_TRUE(
      log.Contains("Screenshot /tmp/shot.png not taken: the headless renderer draws no image"));
}

TEST(NullRendererTest, RemovingTheBackendRestoresTheFallbackAndRenewsTextures) {
  engine::Runtime runtime;
  engine::IRenderDevice* fallback = &Renderer::Device();
  engine::RenderTexture target(128, 64);
  EXPECT_NE(target.Id(), 0u);
  {
    auto backend = engine::InstallNullRenderer(runtime);
    EXPECT_NE(&Renderer::Device(), fallback);
    EXPECT_NE(target.Id(), 0u);
    EXPECT_EQ(backend->Device().TextureSize(target.Id()), engine::Vec2(128, 64));
  }
  EXPECT_EQ(&Renderer::Device(), fallback);
  EXPECT_NE(target.Id(), 0u);
  EXPECT_EQ(fallback->TextureSize(target.Id()), engine::Vec2(128, 64));
}

}  // namespace
