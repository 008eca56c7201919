/*
 * These tests write sprite and prefab JSON into a temporary directory, load it through the asset
 * database and check the objects and pixels that come out. SetUp has to run first, because it
 * registers the UI component types that prefabs name and makes the directory the database root.
 * The prefab test then follows the loaded tree through layout, a click and the quads built for
 * drawing. The sprite tests read single pixels, and the last one checks what a broken sprite file
 * leaves behind.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <fstream>

#include "UiFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "support/TestSupport.h"

namespace {

using engine::AssetDatabase;
using engine::Object;

class UiAssetsTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    engine::RegisterUiTypes(engine::TypeRegistry::Instance());
    AssetDatabase::SetRoot(dir.Path());
    std::filesystem::create_directories(dir.Path() / "ui");
    // Just the first byte is set; the tests use the image for its 4 x 2 size, not its colours. The
    // last argument of the write below is the row stride, 4 pixels of 4 bytes.
    const unsigned char pixels[4 * 2 * 4] = {255};
    stbi_write_png((dir / "ui/coin.png").c_str(), 4, 2, 4, pixels, 16);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // later Load reads it. Directories in the key must exist already.
  void Write(const std::string& key, const std::string& json) { std::ofstream(dir / key) << json; }

  testsupport::TempDir dir;
};

TEST_F(UiAssetsTest, UiPrefabLoadsWithSpritesReferencesAndText) {
  // The border leaves columns of 1, 2 and 1 pixels and no top or bottom rows, which is why slicing
  // yields three quads below and not nine.
  Write("ui/coin.json", R"({ "kind": "sprite", "file": "ui/coin.png", "border": [1, 0, 1, 0] })");
  Write("ui/panel.json", R"({ "kind": "prefab", "root": {
    "name": "Panel",
    "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                      "sizeDelta": [0, 0] },
                    { "type": "CanvasGroup", "alpha": 0.5 } ],
    "children": [ {
      "name": "Play",
      "components": [
        { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
          "pivot": [0.5, 0], "sizeDelta": [300, 120], "anchoredPosition": [0, 200] },
        { "type": "Image", "sprite": "ui/coin.json", "imageType": 1, "color": [0, 1, 0, 1] },
        { "type": "Button", "targetGraphic": "@self/Image", "pressedColor": [0.5, 0.5, 0.5, 1] } ],
      "children": [ { "name": "Label", "components": [
        { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        { "type": "Text", "text": "开始", "fontSize": 60, "alignment": 4 } ] } ] } ] } })");
  auto prefab = AssetDatabase::Load<engine::Prefab>("ui/panel.json");
  ASSERT_TRUE(prefab);
  Object* panel = engine::Instantiate(*prefab, &canvasObject->GetTransform());
  Object* play = panel->FindChild("Play");
  ASSERT_TRUE(play);
  auto* button = play->GetComponent<engine::Button>();
  auto* image = play->GetComponent<engine::Image>();
  // "@self/Image" must resolve to the Image of the instantiated object, next to the button itself.
  EXPECT_EQ(button->TargetGraphic.Get(), image);
  ASSERT_TRUE(image->Sprite);
  EXPECT_EQ(image->Sprite->PixelSize(), engine::Vec2(4, 2));
  EXPECT_EQ(image->Type, engine::ImageType::Sliced);

  engine::Canvas::ForceUpdateCanvases();
  const engine::Rect& r = play->GetComponent<engine::RectTransform>()->ScreenRect();
  // The panel fills the 1080 x 1920 canvas, so the anchor is at (540, 0). Position (0, 200) puts
  // the bottom-centre pivot at (540, 200), and 300 x 120 around it gives this rectangle.
  EXPECT_EQ(r, (engine::Rect{{390, 200}, {690, 320}}));
  int clicks = 0;
  button->OnClick.Subscribe([&] { ++clicks; });
  // Press and release arrive in one call at the same point, which counts as a click. The pointer
  // is over the child label, so the click has to reach the button on its parent.
  engine::EventSystem::Current().Process(true, false, true, r.Center());  // On the label.
  EXPECT_EQ(clicks, 1);
  // Sliced image (3 columns, 1 row of the 2-pixel sprite) and the two characters.
  EXPECT_EQ(engine::UiRenderer::Build().size(), 3u + 2u);
  // The parent image comes before its label, so quad 0 is the image: its alpha of 1 times the
  // panel group's 0.5.
  EXPECT_NEAR(engine::UiRenderer::Build()[0].Tint.a, 0.5f, 1e-6);
}

TEST_F(UiAssetsTest, GeneratedShapesTakeAColourAndAnAccentInTheMiddle) {
  Write("ui/icon.json", R"({ "kind": "sprite", "shape": "circle", "size": 64,
                            "color": "#FF0000", "accent": "#0000FF" })");
  auto icon = AssetDatabase::Load<engine::Sprite>("ui/icon.json");
  ASSERT_TRUE(icon);
  // On the 64-pixel circle these samples hit the accent in the middle, the main colour 3 pixels
  // from the edge, and the transparent area outside the circle.
  const engine::Color centre = icon->PixelAt(32, 32), rim = icon->PixelAt(32, 3),
                      corner = icon->PixelAt(1, 1);
  EXPECT_EQ(centre, (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(rim, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(corner.a, 0);
}

TEST_F(UiAssetsTest, PictogramsDrawTheirDetailsInTheAccent) {
  Write("ui/chest.json", R"({ "kind": "sprite", "shape": "chest", "size": 100,
                             "color": "#FF0000", "accent": "#0000FF" })");
  Write("ui/key.json", R"({ "kind": "sprite", "shape": "key", "size": 100 })");
  auto chest = AssetDatabase::Load<engine::Sprite>("ui/chest.json");
  auto key = AssetDatabase::Load<engine::Sprite>("ui/key.json");
  ASSERT_TRUE(chest && key);
  EXPECT_EQ(chest->PixelSize(), engine::Vec2(100, 100));
  // Pixel rows count upwards from the bottom, so y = 97 of 100 is near the top of the picture.
  EXPECT_EQ(chest->PixelAt(50, 50), (engine::Color{0, 0, 1, 1}));  // The lock.
  EXPECT_EQ(chest->PixelAt(20, 30), (engine::Color{1, 0, 0, 1}));  // The body.
  EXPECT_EQ(chest->PixelAt(50, 97).a, 0);                          // Above the lid.
  EXPECT_EQ(key->PixelAt(28, 50).a, 0);                            // The hole of the ring.
  EXPECT_EQ(key->PixelAt(12, 50).a, 1);
  EXPECT_EQ(key->PixelAt(80, 80).a, 0);
}

TEST_F(UiAssetsTest, BadSpritesLogOneLineAndDrawPlainWhite) {
  Write("ui/missing.json", R"({ "kind": "sprite", "file": "ui/missing.png" })");
  Write("ui/odd.json", R"({ "kind": "sprite", "shape": "hexagon" })");
  // The capture has to exist before the loads, as it is their messages that are counted.
  engine::LogCapture log;
  auto missing = AssetDatabase::Load<engine::Sprite>("ui/missing.json");
  auto odd = AssetDatabase::Load<engine::Sprite>("ui/odd.json");
  // A failed image or shape still gives a sprite, not null, so whatever refers to it can go on
  // drawing.
  ASSERT_TRUE(missing && odd);
  EXPECT_EQ(missing->Texture(), 0u);
  // The JSON names no size, so the fallback comes out at 64 x 64.
  EXPECT_EQ(odd->PixelSize(), engine::Vec2(64, 64));  // A square instead.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_NE(log.Lines()[0].Text.find("Sprite ui/missing.json: cannot read image"),
            std::string::npos);
  EXPECT_NE(log.Lines()[1].Text.find("Sprite ui/odd.json: unknown shape \"hexagon\""),
            std::string::npos);
}

}  // namespace
