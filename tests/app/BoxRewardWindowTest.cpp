#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ItemsPlay.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/RectTransform.h"
#include "support/ScreenshotStats.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Screenshot;

// The preview camera's background.
bool Backdrop(const unsigned char* p) {
  return testsupport::Near(p, 0xCF, 0xE8, 0xFF, 14);
}

// The real game in a window, won by the bot until the gift box is full: the box reward's
// preview shows the item it holds (with its confetti) on the preview's backdrop.
TEST(BoxRewardWindowTest, TheFullBoxShowsItsItemInThePreview) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  testsupport::TempDir dir;
  app::CommandLine cl;
  cl.SimulatedClock = true;
  cl.DataDir = dir.Path().string();
  app::GameHost host(cl);
  auto hand = std::make_unique<itemstest::BotHand>(host);
  itemstest::BotHand* bot = hand.get();
  host.AddInputBackend(std::move(hand));
  bot->Playing = true;
  gameui::BoxRewardUI* panel = nullptr;
  for (int frame = 0; frame < 6000 && !panel; ++frame) {
    host.Frame();
    panel = itemstest::ShownBoxReward(host.World());
  }
  ASSERT_TRUE(panel) << "the gift box never filled";
  bot->Playing = false;
  for (int i = 0; i < 50; ++i) host.Frame();  // The reveal, and the confetti in the air.
  const std::string shot = dir / "box_reward.png";
  engine::Renderer::RequestScreenshot(shot);
  host.Frame();
  host.Frame();
  Screenshot s = Screenshot::Load(shot);
  ASSERT_TRUE(s) << shot;
  // The preview's rectangle, inset past its frame, in rows from the top.
  engine::Rect r = panel->PreviewIcon()->GetComponent<engine::RectTransform>()->ScreenRect();
  const int x0 = static_cast<int>(r.Min.x) + 12, x1 = static_cast<int>(r.Max.x) - 12;
  const int y0 = s.H - static_cast<int>(r.Max.y) + 12, y1 = s.H - static_cast<int>(r.Min.y) - 12;
  ASSERT_GT(x1 - x0, 100);
  const int area = (x1 - x0) * (y1 - y0);
  const int backdrop = s.Count(y0, y1, Backdrop, x0, x1);
  EXPECT_GT(backdrop, area / 2) << "the preview was not drawn";
  EXPECT_GT(area - backdrop, 3000) << "the preview shows no item";
}

}  // namespace
