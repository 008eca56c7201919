/*
 * Checks that materials and render textures load from JSON files and cope with bad values. Each
 * test writes its files into a temporary directory that the runtime uses as its asset root, then
 * loads them by key through AssetDatabase. Textures are created on the null device, so their sizes
 * can be checked without a GPU.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <fstream>

#include "RenderRuntime.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "support/TestSupport.h"

namespace {

using engine::AssetDatabase;
using engine::Material;

class MaterialAssetTest : public ::testing::Test {
 protected:
  // Loading maps a file's "kind" and fields to a type through the registry, so the render types
  // must be registered before any Load.
  void SetUp() override { engine::RegisterRenderTypes(engine::TypeRegistry::Instance()); }
  void Write(const std::string& key, const std::string& text) { std::ofstream(dir / key) << text; }
  // Must stay above runtime: members are built in order, and the runtime's options read this path.
  testsupport::TempDir dir;
  rendertest::RenderRuntime runtime{{.Assets = dir.Path()}};
};

TEST_F(MaterialAssetTest, LoadsColourShadingAndTextureFromItsFile) {
  const unsigned char pixels[2 * 2 * 4] = {255, 0, 0,   255, 0,   255, 0,   255,
                                           0,   0, 255, 255, 255, 255, 255, 255};
  // The last argument is the row stride in bytes: 2 pixels * 4 channels.
  ASSERT_TRUE(stbi_write_png((dir / "dots.png").c_str(), 2, 2, 4, pixels, 8));
  Write("glow.json",
        R"({"kind": "material", "color": [1, 0.5, 0, 1], "unlit": true, "texture": "dots.png"})");
  auto m = AssetDatabase::Load<Material>("glow.json");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetColor(), (engine::Color{1, 0.5f, 0, 1}));
  EXPECT_TRUE(m->Unlit());
  engine::TextureId t = m->Texture();
  ASSERT_NE(t, 0u);
  EXPECT_EQ(m->Texture(), t);
  EXPECT_EQ(engine::Renderer::Device().TextureSize(t), engine::Vec2(2, 2));
  // A texture set in code (a render texture, say) wins over the file.
  m->SetTexture(77);
  EXPECT_EQ(m->Texture(), 77u);
}

TEST_F(MaterialAssetTest, UnreadableTextureLogsOnceAndDrawsWhite) {
  Material m;
  m.SetTexturePath("missing.png");
  engine::LogCapture log;
  // Id 0 stands for no texture. The second call must remember the failure instead of logging it
  // again.
  EXPECT_EQ(m.Texture(), 0u);
  EXPECT_EQ(m.Texture(), 0u);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].Text.find("missing.png: cannot read image"), std::string::npos);
}

TEST_F(MaterialAssetTest, RenderTextureOutsideTheSizeRangeFallsBackAndSaysWhere) {
  Write("preview.json", R"({"kind": "renderTexture", "width": 0, "height": 128})");
  engine::LogCapture log;
  auto rt = AssetDatabase::Load<engine::RenderTexture>("preview.json");
  ASSERT_NE(rt, nullptr);
  // Only the width is out of range, yet both sides are replaced, so the valid height of 128 is not
  // kept.
  EXPECT_TRUE(
      log.Contains("RenderTexture preview.json: size 0x128 outside 1..4096; using 256x256"));
  EXPECT_EQ(rt->Width(), 256);
  EXPECT_EQ(engine::Renderer::Device().TextureSize(rt->Id()), engine::Vec2(256, 256));
}

}  // namespace
