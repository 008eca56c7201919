/*
 * Tests the shipped rate-us prompt by tapping its stars and buttons in the full tools world. SetUp
 * opens the tools and then the prompt; after each tap, frames run so that the round's systems can
 * respond. Results are read from the addresses the browser was given, the log, the panel's result
 * and the star materials.
 */
#include "ui/rateus/RateUSPanel.h"

#include <gtest/gtest.h>

#include "ui/debug/ToolsFixture.h"

namespace {

using UICoreECS::Layers;
using UICoreECS::PopUpScreens;

// Compared in full with the browser's list, so it has to match the address the shipped prompt
// opens.
constexpr const char* kStore = "https://store.example.com/apps/slingshot-knockdown";

class RateUSPanelTest : public toolstest::ToolsWorld {
 protected:
  void SetUp() override {
    OpenTools();
    ShowPrompt();
  }
  void ShowPrompt() {
    Request(PopUpScreens::RateUs);
    Frame(2);
    prompt = ScreenObject(Layers::PopUps, PopUpScreens::RateUs);
    ASSERT_NE(prompt, nullptr);
    panel = prompt->GetComponent<gameui::RateUSPanel>();
  }
  engine::Object& Card(const char* name) { return *prompt->FindChild("Card")->FindChild(name); }
  // Stars are numbered from 1 here, while the panel's Result counts from 0: Star(3) gives 2, and
  // -1 means no rating.
  engine::Object& Star(int n) {
    return *Card("Stars").FindChild(("Star" + std::to_string(n)).c_str());
  }
  engine::Button& Rate() { return *Card("Rate").GetComponent<engine::Button>(); }
  // Needs the prompt to have been requested once, since it reads the screen's entity.
  bool Shown() {
    return world.Get<UICoreECS::UIScreen>(ScreenEntity(Layers::PopUps, PopUpScreens::RateUs))
        .Active;
  }
  const std::vector<std::string>& Opened() { return runtime.Browser().Opened; }

  engine::Object* prompt = nullptr;
  gameui::RateUSPanel* panel = nullptr;
};

// The shipped prompt leads only five-star ratings to the store page; every closing reports the
// stars given.
TEST_F(RateUSPanelTest, OnlyFiveStarsOpenTheStorePageAndClosingReportsTheStars) {
  struct Case {
    int Stars;  // 0: closed with its close button.
    bool Store;
  } cases[] = {{0, false}, {1, false}, {4, false}, {5, true}};
  for (const Case& c : cases) {
    // The first case uses the prompt from SetUp; later ones reopen what the case before closed.
    // Clearing the log and the browser's list keeps the counts to one case.
    if (!Shown()) ShowPrompt();
    log.Clear();
    runtime.Browser().Opened.clear();
    EXPECT_FALSE(Rate().IsInteractable()) << c.Stars << ": no rating yet";
    if (c.Stars == 0) {
      Press(Card("Close"));
    } else {
      Press(Star(c.Stars));
      EXPECT_TRUE(Rate().IsInteractable());
      Press(Card("Rate"));
    }
    Frame(2);
    EXPECT_FALSE(Shown()) << c.Stars;
    EXPECT_EQ(Opened(), c.Store ? std::vector<std::string>{kStore} : std::vector<std::string>{})
        << c.Stars;
    EXPECT_EQ(log.Count("ZTR.RateUSPanel: </color>Redirect to store"), c.Store ? 1 : 0);
    // The report gives the number of stars, not Result, so closing without a rating logs 0.
    EXPECT_EQ(log.Count("Analytics: RateUS rateResult=" + std::to_string(c.Stars)), 1) << c.Stars;
  }
}

TEST_F(RateUSPanelTest, AStarMarksItselfAndThoseBeforeItAndTheNextPromptStartsUnmarked) {
  const auto material = [&](int n) {
    return Star(n).FindChild("Icon")->GetComponent<engine::Image>()->Material->Key();
  };
  Press(Star(3));
  EXPECT_EQ(panel->Result(), 2);
  for (int n = 1; n <= 5; ++n)
    EXPECT_EQ(material(n), n <= 3 ? "materials/star_active.json" : "materials/star_inactive.json");
  Press(Star(1));
  EXPECT_EQ(material(2), "materials/star_inactive.json") << "a lower star unmarks the rest";
  Press(Card("Close"));
  Frame(2);
  // Star 1 was still marked when the prompt closed, so the checks below show that reopening clears
  // both the mark and the result.
  ShowPrompt();
  EXPECT_EQ(panel->Result(), -1);
  EXPECT_EQ(material(1), "materials/star_inactive.json");
  EXPECT_FALSE(Rate().IsInteractable());
}

}  // namespace
