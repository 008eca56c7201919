/*
 * Checks the camera-facing geometry that lines and text add to a draw list, and the font atlas the
 * text samples. Lines and text meshes both end up as triangles in SpriteVertices, six vertices per
 * quad, grouped by SpriteBatches. The font tests work on Font directly: glyphs are measured,
 * packed into one atlas, and the atlas texture belongs to whichever render device is installed.
 */
#include <gtest/gtest.h>

#include "RenderRuntime.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/TextMesh.h"

namespace {

using engine::LineRenderer;
using engine::Vec3;

// The camera looks along +Z from z = -10, so geometry near the origin faces it in the XY plane and
// widths can be read from Y.
class SpriteGeometryTest : public ::testing::Test {
 protected:
  SpriteGeometryTest() {
    auto* o = engine::Object::Create("camera");
    o->GetTransform().SetPosition({0, 0, -10});
    camera = &o->AddComponent<engine::Camera>();
  }
  rendertest::RenderRuntime runtime;
  engine::Camera* camera;
  engine::DrawList list;
};

TEST_F(SpriteGeometryTest, LinePointsKeepTheirValuesAndRejectBadIndices) {
  auto& line = engine::Object::Create("band")->AddComponent<LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(0, {1, 2, 3});
  line.SetPosition(1, {4, 5, 6});
  // Growing keeps the old points and fills the new one with zeros; shrinking below drops points
  // from the end.
  line.SetPositionCount(3);
  EXPECT_EQ(line.GetPosition(0), Vec3(1, 2, 3));
  EXPECT_EQ(line.GetPosition(2), Vec3(0, 0, 0));
  line.SetPositionCount(1);
  EXPECT_EQ(line.PositionCount(), 1);

  engine::LogCapture log;
  // One point is left, so 0 is the sole valid index. The bad write is logged and ignored, and a
  // negative count is logged and becomes 0.
  line.SetPosition(1, {9, 9, 9});
  line.SetPositionCount(-2);
  EXPECT_TRUE(log.Contains("LineRenderer on band: position index 1 outside 0..0"));
  EXPECT_TRUE(log.Contains("LineRenderer on band: position count -2 is negative; using 0"));
  EXPECT_EQ(line.PositionCount(), 0);
}

TEST_F(SpriteGeometryTest, LineBecomesACameraFacingStripOfItsWidth) {
  auto& line = engine::Object::Create("line")->AddComponent<LineRenderer>();
  line.SetPositions({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
  line.StartWidth = 0.2f;
  line.EndWidth = 0.6f;
  list.Build(*camera);
  const auto& v = list.SpriteVertices();
  ASSERT_EQ(v.size(), 12u);  // Two segments, two triangles each.
  ASSERT_EQ(list.SpriteBatches().size(), 1u);
  // Seen along +Z, the strip spreads along Y; the width grows from start to end.
  float startSpan = 0, endSpan = 0;
  for (const auto& vertex : v) {
    EXPECT_NEAR(vertex.Position.z, 0, 1e-5f);
    // Only vertices at the two ends, x = -2 and x = 2, pass these limits; the middle joint at x =
    // 0 is left out.
    if (vertex.Position.x < -1.9f) startSpan = std::max(startSpan, std::abs(vertex.Position.y));
    if (vertex.Position.x > 1.9f) endSpan = std::max(endSpan, std::abs(vertex.Position.y));
  }
  // The strip is centred on the line, so the largest |y| is half the width: 0.1 at the start and
  // 0.3 at the end.
  EXPECT_NEAR(startSpan * 2, 0.2f, 1e-4f);
  EXPECT_NEAR(endSpan * 2, 0.6f, 1e-4f);

  // Closing the loop adds a segment from the last point back to the first: 3 segments * 6 vertices
  // = 18.
  line.Loop = true;
  list.Build(*camera);
  EXPECT_EQ(list.SpriteVertices().size(), 18u);
  // A single point has no segment, so nothing is drawn even with Loop set.
  line.SetPositionCount(1);
  list.Build(*camera);
  EXPECT_TRUE(list.SpriteVertices().empty());
}

// The outline is the strip again, wider on each side and drawn first, fading as the line does.
TEST_F(SpriteGeometryTest, OutlinedLineDrawsAWiderStripBehindItself) {
  auto& line = engine::Object::Create("line")->AddComponent<LineRenderer>();
  line.SetPositions({{-2, 0, 0}, {2, 0, 0}});
  line.SetWidth(0.2f);
  line.StartColor = {1, 1, 1, 1};
  line.EndColor = {1, 1, 1, 0.5f};
  line.OutlineWidth = 0.05f;
  line.OutlineColor = {0, 0, 0, 0.8f};
  list.Build(*camera);
  const auto& v = list.SpriteVertices();
  ASSERT_EQ(v.size(), 12u);
  ASSERT_EQ(list.SpriteBatches().size(), 1u);
  float outline = 0, core = 0;
  // The first six vertices are the outline's quad and the last six the line's own. Both share one
  // batch, so vertex order alone decides which lies on top.
  for (int i = 0; i < 6; ++i) outline = std::max(outline, std::abs(v[i].Position.y));
  for (int i = 6; i < 12; ++i) core = std::max(core, std::abs(v[i].Position.y));
  // Half the line width plus the outline on that side: 0.1 + 0.05.
  EXPECT_NEAR(outline, 0.15f, 1e-4f);
  EXPECT_NEAR(core, 0.1f, 1e-4f);
  for (int i = 0; i < 6; ++i) {
    // The line's alpha runs from 1 to 0.5 and scales the outline's 0.8, giving 0.8 at the start
    // and 0.4 at the end.
    const float along = v[i].Position.x > 0 ? 0.5f : 1.0f;
    EXPECT_NEAR(v[i].Tint.a, 0.8f * along, 1e-4f);
    EXPECT_EQ(v[i].Tint.r, 0);
  }
}

TEST_F(SpriteGeometryTest, LocalSpaceLineFollowsItsTransform) {
  auto* o = engine::Object::Create("line");
  o->GetTransform().SetPosition({0, 5, 0});
  auto& line = o->AddComponent<LineRenderer>();
  line.UseWorldSpace = false;
  line.SetPositions({{0, 0, 0}, {1, 0, 0}});
  list.Build(*camera);
  // The points have y = 0, so 5 must come from the transform; the tolerance leaves room for half
  // the strip's width.
  for (const auto& vertex : list.SpriteVertices()) EXPECT_NEAR(vertex.Position.y, 5, 0.06f);
}

TEST(FontTest, RasterisesLatinAndChineseGlyphsIntoTheAtlas) {
  rendertest::RenderRuntime runtime;
  engine::Font& font = engine::Font::Shared(32);
  ASSERT_TRUE(font.Loaded());
  EXPECT_GT(font.LineHeight(), 32 * 0.9f);
  EXPECT_GT(font.Ascender(), 0);
  EXPECT_LT(font.Descender(), 0);
  // This reference is read again after other glyphs have been fetched, so the test relies on later
  // lookups leaving it valid.
  const engine::Glyph& a = font.GetGlyph(U'A');
  EXPECT_GT(a.Size.x, 0);
  EXPECT_GT(a.Size.y, 10);
  EXPECT_GT(a.Advance, a.Size.x * 0.9f);
  EXPECT_GE(a.Offset.y, 0);  // Sits on the baseline.
  EXPECT_LT(a.UvMin.x, a.UvMax.x);
  EXPECT_LT(font.GetGlyph(U'g').Offset.y, 0);  // Descends below it.
  const engine::Glyph& zhong = font.GetGlyph(U'\u4E2D');
  EXPECT_GT(zhong.Size.x, 16);
  // A space has no quad to draw but still moves the pen.
  EXPECT_EQ(font.GetGlyph(U' ').Size.x, 0);
  EXPECT_GT(font.GetGlyph(U' ').Advance, 0);
  // Measuring stops at the line break: the first line gives two advances, where the longer second
  // line would give four.
  EXPECT_FLOAT_EQ(font.LineWidth("AA\nAAAA"), 2 * a.Advance);
}

// Printable ASCII is in the atlas once the font is made; what comes later packs beside it.
TEST(FontTest, LaterCharactersPackBesideTheAsciiRasterisedWithTheFace) {
  rendertest::RenderRuntime runtime;
  engine::Font font(engine::Font::DefaultPath, 48);
  ASSERT_TRUE(font.Loaded());
  std::vector<engine::Glyph> glyphs;
  // Starts after the space, whose zero size would fail the check below. This gives 94 glyphs at
  // indices 0 to 93; the two later characters follow at 94 and 95.
  for (char32_t c = U'!'; c <= U'~'; ++c) glyphs.push_back(font.GetGlyph(c));
  glyphs.push_back(font.GetGlyph(U'\u4E2D'));
  glyphs.push_back(font.GetGlyph(U'\u00E9'));
  for (size_t i = 0; i < glyphs.size(); ++i) {
    ASSERT_GT(glyphs[i].Size.x, 0) << i;
    for (size_t k = 0; k < i; ++k) {
      const engine::Glyph& a = glyphs[i];
      const engine::Glyph& b = glyphs[k];
      // Two rectangles are apart when one ends before the other begins on either axis; touching
      // edges count as apart.
      const bool apart = a.UvMax.x <= b.UvMin.x || b.UvMax.x <= a.UvMin.x ||
                         a.UvMax.y <= b.UvMin.y || b.UvMax.y <= a.UvMin.y;
      EXPECT_TRUE(apart) << "glyphs " << i << " and " << k << " share atlas texels";
    }
  }
}

TEST(FontTest, AtlasFollowsTheInstalledDevice) {
  rendertest::RenderRuntime runtime;
  engine::Font font(engine::Font::DefaultPath, 20);
  engine::TextureId first = font.Texture();
  EXPECT_NE(first, 0u);
  EXPECT_EQ(runtime.Device().TextureSize(first),
            engine::Vec2(engine::Font::AtlasSide, engine::Font::AtlasSide));
  // Asking again on the same device returns the same texture instead of creating another.
  EXPECT_EQ(font.Texture(), first);
  // Swapping the backend leaves the font with an id from a device that is gone. The next Texture
  // call must create the atlas on the new one, where it is then the only texture.
  runtime.Remove<engine::RenderBackend>();
  runtime.Add(engine::MakeNullRenderer(runtime));
  EXPECT_NE(font.Texture(), 0u);
  EXPECT_EQ(runtime.Device().TextureCount(), 1u);
}

TEST(FontTest, MissingFontFileLogsAndMeasuresBlanks) {
  // Captures from before the constructor, which is where the failed load is logged.
  engine::LogCapture log;
  engine::Font font("/nonexistent/font.ttf", 16);
  EXPECT_FALSE(font.Loaded());
  EXPECT_TRUE(log.Contains("Font /nonexistent/font.ttf: cannot open the face"));
  EXPECT_EQ(font.GetGlyph(U'A').Size.x, 0);
  // Missing glyphs still have an advance, so text keeps a width although nothing is visible.
  EXPECT_GT(font.LineWidth("AB"), 0);
}

TEST_F(SpriteGeometryTest, TextMeshLaysOutGlyphQuadsAroundItsAnchor) {
  auto* o = engine::Object::Create("label");
  o->GetTransform().SetPosition({3, 0, 0});
  auto& text = o->AddComponent<engine::TextMesh>();
  text.Text = "Hi 中";
  text.Size = 2;
  text.TextAnchor = engine::TextMesh::Anchor::LowerLeft;
  list.Build(*camera);
  const auto& v = list.SpriteVertices();
  ASSERT_EQ(v.size(), 18u);  // Three visible glyphs; the space draws nothing.
  // Start beyond any real coordinate so that the first vertex replaces them.
  float minX = 1e9f, maxY = -1e9f, minY = 1e9f;
  for (const auto& vertex : v) {
    minX = std::min(minX, vertex.Position.x);
    minY = std::min(minY, vertex.Position.y);
    maxY = std::max(maxY, vertex.Position.y);
  }
  EXPECT_GE(minX, 3);
  EXPECT_GE(minY, -1e-4f);
  // A Size of 2 bounds the height of the text in world units, with a little slack for rounding.
  EXPECT_LT(maxY, 2.01f);
  EXPECT_GT(maxY, 1.0f);
  // Text samples the shared 64-pixel face, whatever world size it is drawn at.
  EXPECT_EQ(list.SpriteBatches().at(0).Texture, engine::Font::Shared(64).Texture());

  // The anchor names the corner of the text placed at the object, so the same label now extends
  // left and down from (3, 0).
  text.TextAnchor = engine::TextMesh::Anchor::UpperRight;
  list.Build(*camera);
  for (const auto& vertex : list.SpriteVertices()) {
    EXPECT_LE(vertex.Position.x, 3 + 1e-4f);
    EXPECT_LE(vertex.Position.y, 1e-4f);
  }
}

}  // namespace
