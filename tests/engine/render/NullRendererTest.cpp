/*
 * Checks the renderer that draws nothing but records what it is given, so other tests can inspect
 * UI quads and textures without a GPU. Quads submitted during a frame become readable once that
 * frame ends, and replacing the backend changes the renderer's generation, which tells texture
 * owners to create theirs again.
 */
#include <gtest/gtest.h>

#include "RenderRuntime.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"

namespace {

using engine::Renderer;
using engine::UiQuad;

TEST(NullRendererTest, KeepsTheLastFrameOfUiQuadsAndTextureSizes) {
  rendertest::RenderRuntime runtime;
  ASSERT_EQ(&Renderer::Device(), &runtime.Device());
  EXPECT_TRUE(Renderer::Device().Headless());
  engine::NullRenderDevice& device = runtime.Device();

  engine::TextureId t = device.CreateTexture(64, 32, nullptr);
  EXPECT_EQ(device.TextureSize(t), engine::Vec2(64, 32));
  // Id 0, used for untextured drawing, counts as a single pixel.
  EXPECT_EQ(device.TextureSize(0), engine::Vec2(1, 1));

  UiQuad quads[2];
  quads[0].Max = {10, 10};
  quads[1].Texture = t;
  device.SubmitUi(quads, 2);
  runtime.Frame();
  ASSERT_EQ(device.LastFrameUi().size(), 2u);
  EXPECT_EQ(device.LastFrameUi()[1].Texture, t);
  // Nothing was submitted in this frame, so the earlier quads must not linger.
  runtime.Frame();
  EXPECT_TRUE(device.LastFrameUi().empty());

  device.DestroyTexture(t);
  // A destroyed id reports a zero size.
  EXPECT_EQ(device.TextureSize(t), engine::Vec2(0, 0));
}

TEST(NullRendererTest, ScreenshotLogsThatNoImageCanBeTaken) {
  rendertest::RenderRuntime runtime;
  engine::LogCapture log;
  Renderer::RequestScreenshot("/tmp/shot.png");
  EXPECT_TRUE(
      log.Contains("Screenshot /tmp/shot.png not taken: the headless renderer draws no image"));
}

TEST(NullRendererTest, ANewBackendRenewsTexturesAndAGoneOneIsNotTouched) {
  rendertest::RenderRuntime runtime;
  // Held by pointer so that the test can destroy it after the backend has gone.
  auto target = std::make_unique<engine::RenderTexture>(128, 64);
  EXPECT_NE(target->Id(), 0u);
  const std::uint32_t generation = Renderer::Generation();
  runtime.Remove<engine::RenderBackend>();
  runtime.Add(engine::MakeNullRenderer(runtime));
  EXPECT_NE(Renderer::Generation(), generation);
  // The old id belonged to the removed device; asking for it now creates the texture again at the
  // same size.
  EXPECT_NE(target->Id(), 0u);
  EXPECT_EQ(runtime.Device().TextureSize(target->Id()), engine::Vec2(128, 64));
  // A texture freed after its device went leaves every device alone.
  runtime.Remove<engine::RenderBackend>();
  target.reset();
}

}  // namespace
