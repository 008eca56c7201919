#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "game/scenery/GenericColorsConfig.h"
#include "support/Contrast.h"
#include "support/ScreenshotStats.h"

namespace {

using engine::Color;
using testsupport::Screenshot;

Color PixelAt(const Screenshot& s, int x, int y) {
  const unsigned char* p = s.At(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

// The real game in a window, aiming and holding on level 1 while the colour key steps through
// the themes. On each preset a frame with the aiming line and one without it are compared
// along the line's path on screen: nearly everywhere it must change the picture by 3:1.
class AimingLineWindow : public playtest::PlayRound {
 protected:
  void Shoot(const std::string& path) {
    engine::Renderer::RequestScreenshot(path);
    host->Frame();
  }
  engine::LineRenderer* Line() {
    ecs::World& w = *host->World();
    ecs::Entity e = w.Filter<ecs::Inc<game::TrajectoryLine>>().First();
    return w.IsAlive(e) ? w.Get<game::TrajectoryLine>(e).Line.Get() : nullptr;
  }
  void ShowLine(engine::LineRenderer& line, bool shown) {
    line.SetEnabled(shown);
    for (auto* r : line.GetObject().GetComponentsInChildren<engine::MeshRenderer>(true))
      r->SetEnabled(shown);
  }
  // The share of points along the near part of the line where it stands out by 3:1 from what
  // is drawn there without it, and how many points were looked at.
  std::pair<float, int> Standout(const engine::LineRenderer& line, const Screenshot& with,
                                 const Screenshot& without) {
    const engine::Camera& camera = *engine::Camera::Main();
    const engine::Vec3 right = camera.GetTransform().Right();
    const auto& points = line.Positions();
    std::vector<engine::Vec2> path;
    std::vector<float> reach;  // Pixels from the middle of the line to past its outline.
    for (std::size_t i = 0; i < points.size(); ++i) {
      const float along = static_cast<float>(i) / static_cast<float>(points.size() - 1);
      const float half = engine::math::Lerp(line.StartWidth, line.EndWidth, along) * 0.5f;
      const engine::Vec3 s = camera.WorldToScreenPoint(points[i]);
      const engine::Vec3 edge =
          camera.WorldToScreenPoint(points[i] + right * (half + line.OutlineWidth));
      path.push_back({s.x, static_cast<float>(with.H - 1) - s.y});
      reach.push_back(glm::distance(engine::Vec2(s), engine::Vec2(edge)) + 3);
    }
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
    int looked = 0, seen = 0;
    float walked = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
      const engine::Vec2 a = path[i - 1], b = path[i];
      const float step = glm::distance(a, b);
      if (step < 1e-3f) continue;
      const engine::Vec2 along = (b - a) / step, across{-along.y, along.x};
      for (float t = 0; t < step; t += 2, walked += 2) {
        // The start hides behind the ball in the pocket; the far end fades on purpose.
        if (walked < 0.1f * length || walked > 0.6f * length) continue;
        const engine::Vec2 at = a + along * t;
        float best = 0;
        bool inside = false;
        const int r = static_cast<int>(reach[i]);
        for (int k = -r; k <= r; ++k) {
          const engine::Vec2 q = at + across * static_cast<float>(k);
          const int x = static_cast<int>(q.x), y = static_cast<int>(q.y);
          if (x < 0 || y < 0 || x >= with.W || y >= with.H) continue;
          inside = true;
          best = std::max(best, testsupport::Contrast(PixelAt(with, x, y), PixelAt(without, x, y)));
        }
        if (!inside) continue;
        ++looked;
        seen += best >= 3.0f ? 1 : 0;
      }
    }
    return {looked ? static_cast<float>(seen) / static_cast<float>(looked) : 0, looked};
  }
};

TEST_F(AimingLineWindow, TheLineStandsOutOnEveryPreset) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  // An empty input script keeps the window's own pointer out: other tests' windows on the
  // same display must not move the aim.
  const std::string noInput = data / "no_input.txt";
  std::ofstream{noInput};
  Boot([&](app::CommandLine& cl) {
    cl.Headless = false;
    cl.SimulatedClock = true;
    cl.InputScript = noInput;
  });
  if (host->Headless()) GTEST_SKIP() << "no window here";
  auto colors = engine::AssetDatabase::Load<game::GenericColorsConfig>("config/colors.json");
  ASSERT_TRUE(colors && !colors->Presets.empty());
  ASSERT_TRUE(Until([&] { return ScreenActive(UICoreECS::MainScreens::TTS); }));
  Tap(270, 480);
  ASSERT_TRUE(Until([&] { return Count<game::GamePlayState>() == 1; }, 30));
  finger->Queue(engine::InputEventType::PointerDown, 270, 300);
  host->Frame();
  for (int i = 1; i <= 20; ++i) {
    finger->Queue(engine::InputEventType::PointerMove, 270 - i, 300 - 3 * i);
    host->Frame();
  }
  std::set<std::size_t> checked;
  for (int press = 0; press < 20 && checked.size() < colors->Presets.size(); ++press) {
    engine::InputEvent key;
    key.Type = engine::InputEventType::KeyDown;
    key.KeyCode = engine::Key::C;
    finger->Queue(key);
    host->Frame();
    key.Type = engine::InputEventType::KeyUp;
    finger->Queue(key);
    Frames(3);
    const Color sky = engine::Camera::Main()->BackgroundColor;
    std::size_t preset = 0;
    while (preset < colors->Presets.size() && !(colors->Presets[preset].SkyColor == sky)) ++preset;
    ASSERT_LT(preset, colors->Presets.size()) << "the sky is no preset's";
    if (!checked.insert(preset).second) continue;
    engine::LineRenderer* line = Line();
    ASSERT_TRUE(line && line->GetObject().ActiveInHierarchy()) << "the aiming line shows";
    const std::string with = data / ("with" + std::to_string(preset) + ".png");
    const std::string without = data / ("without" + std::to_string(preset) + ".png");
    Shoot(with);
    ShowLine(*line, false);
    Shoot(without);
    const Screenshot a = Screenshot::Load(with), b = Screenshot::Load(without);
    ASSERT_TRUE(a && b);
    const auto [share, looked] = Standout(*line, a, b);
    ShowLine(*line, true);
    EXPECT_GT(looked, 40) << "preset " << preset;
    EXPECT_GT(share, 0.9f) << "preset " << preset << ": the line stands out at " << share * 100
                           << "% of " << looked << " points";
  }
  EXPECT_EQ(checked.size(), colors->Presets.size());
}

}  // namespace
