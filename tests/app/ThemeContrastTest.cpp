/*
 * Computes, without drawing a frame, whether what a player must read stands out from the level
 * behind it. Each colour preset gives three backdrops: its sky, its ground in the sun and its
 * ground in shadow. The aiming line, its marker and the interface screens are then blended over
 * each backdrop and held to one contrast floor. A failed check yields a text with the colours and
 * the ratio, while an empty text means a pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Prefab.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/aiming/AimingConfig.h"
#include "game/scenery/GenericColorsConfig.h"
#include "support/Contrast.h"
#include "support/GameRuntime.h"

namespace {

using engine::Color;
using testsupport::Contrast;
using testsupport::Over;

// The contrast floor for anything a player must read over the level.
constexpr float kFloor = 3.0f;

Color Times(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
// Alpha is dropped and channels outside 0 to 1 are clamped. For example, 0.5 becomes 127.5, rounds
// to 128 and prints as 80.
std::string Hex(const Color& c) {
  char text[10];
  auto byte = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

struct Backdrop {
  std::string Name;
  Color Colour;
};

// The mean colour of a sprite's opaque pixels: what an image of it shows once tinted.
Color SpriteColour(engine::Sprite& sprite) {
  // Pixels with alpha of 0.9 or less are left out, so soft edges and empty corners do not pull the
  // mean away from the visible body.
  Color sum{0, 0, 0, 0};
  int n = 0;
  for (int y = 0; y < static_cast<int>(sprite.PixelSize().y); ++y)
    for (int x = 0; x < static_cast<int>(sprite.PixelSize().x); ++x)
      if (Color p = sprite.PixelAt(x, y); p.a > 0.9f) {
        sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, 0};
        ++n;
      }
  // A sprite with no opaque pixel counts as white, which leaves the tint unchanged when the two
  // are multiplied.
  return n ? Color{sum.r / n, sum.g / n, sum.b / n, 1} : Color{1, 1, 1, 1};
}

// The shipped colour presets, with the game scene's sun, ground and overlays, so the figures
// are the ones the renderer shows.
class ThemeContrast : public ::testing::Test {
 protected:
  // The types are registered before the assets are loaded. A failed load is not reported here, so
  // each test first asserts that both pointers are set.
  ThemeContrast() {
    app::RegisterAllTypes(engine::TypeRegistry::Instance());
    colors = engine::AssetDatabase::Load<game::GenericColorsConfig>("config/colors.json");
    scene = engine::AssetDatabase::Load<engine::SceneAsset>("scenes/game.json");
  }

  template <class T>
  T* InScene(const std::string& name) {
    // Looks at root objects only, and the first one with the name decides: if it lacks the
    // component the result is null.
    for (engine::Object* root : scene->Roots())
      if (root->Name() == name) return root->GetComponent<T>();
    return nullptr;
  }

  // Behind what floats over the level: the preset's sky, and its ground in the sun and in a
  // shadow, lit the way the mesh shader lights it.
  std::vector<Backdrop> Backdrops(const game::ColorsCollection& preset) {
    auto* sun = InScene<engine::Light>("Sun");
    auto* ground = InScene<engine::MeshRenderer>("Ground Surface");
    EXPECT_TRUE(sun && ground && ground->SharedMaterial());
    if (!sun || !ground || !ground->SharedMaterial()) return {};
    const auto& keys = colors->Materials;
    auto slot = std::find(keys.begin(), keys.end(), ground->SharedMaterial()->Key());
    EXPECT_NE(slot, keys.end()) << "the ground is not a recoloured material";
    // The material list and each preset's colour list run in parallel, so the ground material's
    // position in the first picks its colour in the second.
    const Color soil = preset.Colors.at(static_cast<std::size_t>(slot - keys.begin()));
    // For flat ground facing up, the cosine of the light's angle is the downward part of its
    // direction: 1 for a sun straight overhead, 0 for one at or below the horizon.
    const float diffuse = std::max(-sun->GetTransform().Forward().y, 0.0f);
    auto lit = [&](float shadow) {
      const Color& a = engine::RenderSettings::AmbientLight;
      const Color& l = sun->GetColor();
      const float k = sun->Intensity * diffuse * shadow;
      auto channel = [&](float s, float ambient, float light) {
        // Ambient and sunlight add up before they scale the surface, and the result is capped at
        // 1. With a surface of 0.5, ambient 0.4, light 1 and k 0.8, the channel is 0.5 * 1.2 =
        // 0.6.
        return std::min(s * (ambient + light * k), 1.0f);
      };
      return Color{channel(soil.r, a.r, l.r), channel(soil.g, a.g, l.g), channel(soil.b, a.b, l.b),
                   1};
    };
    return {{"sky " + Hex(preset.SkyColor), preset.SkyColor},
            {"sunlit ground", lit(1)},
            {"shaded ground", lit(1 - sun->ShadowStrength)}};
  }

  // Whether `fill`, or the `outline` drawn round it, stands out from `behind` by the floor.
  static std::string Verdict(const Color& fill, const Color* outline, const Color& behind) {
    // Translucent colours are blended over the backdrop first, since that mix is what the player
    // sees. The better of fill and outline counts: a fill at 1.5 with an outline at 4 passes the
    // floor of 3.
    float best = Contrast(Over(fill, behind), behind);
    if (outline) best = std::max(best, Contrast(Over(*outline, behind), behind));
    if (best >= kFloor) return "";
    std::ostringstream why;
    why << Hex(Over(fill, behind)) << (outline ? " outlined " + Hex(Over(*outline, behind)) : "")
        << " on " << Hex(behind) << " is " << best << ":1";
    return why.str();
  }

  // Every graphic of a screen against what lies behind it: its parent images over `behind`.
  // Images less than half opaque are glows and backdrops; what sits on them is checked.
  void CheckScreen(const std::string& key, const Color& behind, const std::string& where) {
    auto prefab = engine::AssetDatabase::Load<engine::Prefab>(key);
    ASSERT_TRUE(prefab && prefab->Root()) << key;
    CheckBranch(*prefab->Root(), behind, where + " " + key);
  }
  // The backdrop is passed by value, so an image darkens or lightens it for its own descendants
  // but not for its siblings. Overlap between siblings is therefore not taken into account.
  void CheckBranch(engine::Object& o, Color behind, const std::string& path) {
    const std::string here = path + "/" + o.Name();
    if (auto* g = o.GetComponent<engine::Graphic>()) {
      Color fill = g->DrawColor(1);
      auto* image = dynamic_cast<engine::Image*>(g);
      if (image && image->Sprite) fill = Times(fill, SpriteColour(*image->Sprite));
      // An outlined image is checked however faint its fill, because the outline is there to be
      // seen.
      const bool glow = image && fill.a < 0.5f && g->OutlineWidth <= 0;
      if (fill.a > 0 && !glow) {
        Color outline = g->OutlineDrawColor(1);
        const std::string verdict = Verdict(fill, g->OutlineWidth > 0 ? &outline : nullptr, behind);
        EXPECT_EQ(verdict, "") << here;
      }
      // A glow skips the check above but still tints what its children are compared with. Text
      // never becomes a backdrop.
      if (image && fill.a > 0) behind = Over(fill, behind);
    }
    for (const auto& child : o.Children()) CheckBranch(*child, behind, here);
  }

  // Declared first so that it is destroyed last, after the assets below have been released.
  testsupport::GameRuntime runtime;
  std::shared_ptr<game::GenericColorsConfig> colors;
  std::shared_ptr<engine::SceneAsset> scene;
};

TEST_F(ThemeContrast, TheAimingLineAndItsMarkerStandOutOnEveryPreset) {
  ASSERT_TRUE(colors && scene);
  auto aiming = engine::AssetDatabase::Load<game::AimingConfig>("config/aiming.json");
  ASSERT_TRUE(aiming && aiming->Trajectory && aiming->AimingEndPoint);
  const engine::LineRenderer& line = *aiming->Trajectory;
  const Color material = line.SharedMaterial()->GetColor();
  engine::Object& marker = *aiming->AimingEndPoint;
  auto* markerMesh = marker.GetComponent<engine::MeshRenderer>();
  auto* hull = marker.FindChild("Outline");
  ASSERT_TRUE(markerMesh && hull && hull->GetComponent<engine::MeshRenderer>());
  const Color markerColour = markerMesh->SharedMaterial()->GetColor();
  const Color hullColour = hull->GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetColor();
  ASSERT_FALSE(colors->Presets.empty());
  for (std::size_t p = 0; p < colors->Presets.size(); ++p) {
    SCOPED_TRACE("preset " + std::to_string(p));
    for (const Backdrop& b : Backdrops(colors->Presets[p])) {
      // The near half of the line, where the player reads the aim; it fades on purpose beyond.
      for (float along : {0.0f, 0.5f}) {
        const Color tint = Color::Lerp(line.StartColor, line.EndColor, along);
        Color outline = line.OutlineColor;
        // The outline fades together with the line, so its alpha takes both factors: 1 with a tint
        // of 0.5 and a material of 0.8 becomes 0.4.
        outline.a *= tint.a * material.a;
        EXPECT_EQ(
            Verdict(Times(material, tint), line.OutlineWidth > 0 ? &outline : nullptr, b.Colour),
            "")
            << "line at " << along << " over " << b.Name;
      }
      // The marker has no outline width of its own; its child mesh named Outline plays that part,
      // so that mesh's colour is passed as the outline.
      EXPECT_EQ(Verdict(markerColour, &hullColour, b.Colour), "") << "marker over " << b.Name;
    }
  }
}

TEST_F(ThemeContrast, TheHintAndTheHudStandOutOnEveryPreset) {
  ASSERT_TRUE(colors && scene);
  // Screens over the level, and those over the dimmed round-end backdrop.
  const char* overLevel[] = {"screens/status_overlay.json", "screens/gameplay.json",
                             "screens/tap_to_start.json", "screens/round_completed.json"};
  const char* overBackdrop[] = {"screens/round_failed.json", "screens/next_level.json"};
  auto root = engine::AssetDatabase::Load<engine::Prefab>("screens/ui_root.json");
  ASSERT_TRUE(root && root->Root());
  engine::Object* dim = root->Root()->FindChild("Screens");
  dim = dim ? dim->FindChild("RoundEndBackground") : nullptr;
  ASSERT_TRUE(dim && dim->GetComponent<engine::Image>());
  // The dimming is read from the interface prefab itself, so a change to that image's colour or
  // alpha carries into the check.
  const Color dimming = dim->GetComponent<engine::Image>()->DrawColor(1);
  for (std::size_t p = 0; p < colors->Presets.size(); ++p) {
    SCOPED_TRACE("preset " + std::to_string(p));
    for (const Backdrop& b : Backdrops(colors->Presets[p])) {
      for (const char* key : overLevel) CheckScreen(key, b.Colour, b.Name);
      // The dimming image lies between the level and these screens, so it is blended over the
      // backdrop before any of their graphics are compared.
      for (const char* key : overBackdrop) CheckScreen(key, Over(dimming, b.Colour), b.Name);
    }
  }
}

}  // namespace
