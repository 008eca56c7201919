/*
 * Shows the gift-box screen with a chosen old and new progress and checks the bar, the box and the
 * buttons as frames pass. Show writes the remote chance and the two progress values before it
 * requests the screen, and the tests then step through the pause, the fill and the late no-thanks
 * button. Those that check the way on first put the round-end runner at state 1 with
 * AtGiftBoxState, because the screen moves that shared runner.
 */
#include <gtest/gtest.h>

#include "ui/boxreward/BoxRewardUI.h"
#include "ui/rewards/GiftBoxPanel.h"
#include "ui/rewards/RewardsFixture.h"

namespace rewardstest {
namespace {

using UICoreECS::Layers;
using UICoreECS::RoundCompletedScreens;

class GiftBoxTest : public RewardsWorld {
 protected:
  // The gift-box screen after a win that took the bar from `before` to `after`, with the x2
  // offer made in `chance` percent of showings.
  engine::Object& Show(float before, float after, int chance) {
    auto defaults = std::make_shared<services::RemoteConfigDefaults>();
    defaults->defaultOfferChestProgressIncreaseChance = chance;
    // The chance has to be in place before the panel first reads it, because a remote value does
    // not change after that.
    services::RemoteConfigManager::Instance()->SetDefaultValues(defaults);
    rewards->PrevGiftBoxProgress = before;
    rewards->GiftBoxProgress = after;
    Request(RoundCompletedScreens::GiftBox);
    Frame();
    return *ScreenObject(Layers::RoundCompletedSequence, RoundCompletedScreens::GiftBox);
  }
  // Looks on the card first, then directly on the screen, so tests need not know which of the two
  // holds a part. The name must exist in one of them.
  static engine::Object& Part(engine::Object& screen, const char* name) {
    engine::Object* card = screen.FindChild("Card");
    engine::Object* part = card ? card->FindChild(name) : nullptr;
    return part ? *part : *screen.FindChild(name);
  }
  static std::string Percent(engine::Object& screen) {
    return Part(screen, "Bar").FindChild("Percent")->GetComponent<engine::Text>()->GetText();
  }
  static float Fill(engine::Object& screen) {
    return Part(screen, "Bar").FindChild("Fill")->GetComponent<engine::Image>()->FillAmount;
  }
  static bool Shown(engine::Object& part) { return Pressable(part.GetComponent<engine::Button>()); }
  // The true includes inactive objects: the box reward stays inactive until the box opens, and the
  // tests must find it before that.
  static gameui::BoxRewardUI& BoxReward(engine::Object& screen) {
    return *screen.GetComponentInChildren<gameui::BoxRewardUI>(true);
  }
  // The walk of a regular win waiting on its gift-box state.
  void AtGiftBoxState() {
    auto sequence = scene->Component<economy::RoundEndSequencesGroup>()->OnRegularRoundCompleted;
    Runner().SetTargetWorld(world).SetSequence(sequence).ResetStateID().SetStateID(1);
  }
};

// One fill: the text on the first frame and after the fill, then what should be on offer. The
// value in after may pass 1, as the bar stops at full.
struct FillCase {
  const char* name;
  float before, after;
  int chance;
  std::string first, last;
  bool boxOpens, offersX2, continues;
};

class GiftBoxFills : public GiftBoxTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(GiftBoxFills, FromTheOldProgressToTheNewThenOpensOffersOrLetsGo) {
  const FillCase& c = GetParam();
  engine::Object& screen = Show(c.before, c.after, c.chance);
  // Show has run a single frame, 0.125 s, which is still inside the pause, so the old progress is
  // on screen.
  EXPECT_EQ(Percent(screen), c.first);
  EXPECT_FLOAT_EQ(Fill(screen), c.before);
  Frame(10);  // The 0.6 s pause and the 0.5 s fill.
  EXPECT_EQ(Percent(screen), c.last);
  EXPECT_FLOAT_EQ(Fill(screen), std::min(c.after, 1.0f));
  EXPECT_EQ(BoxReward(screen).GetObject().ActiveSelf(), c.boxOpens);
  EXPECT_EQ(Shown(Part(screen, "X2")), c.offersX2);
  EXPECT_EQ(Shown(Part(screen, "Continue")), c.continues);
  EXPECT_FALSE(Shown(*screen.FindChild("NoThanks")));
  // Thirty frames make 3.75 s, enough for the 2.5 s wait even when counted from the end of the
  // fill at 1.1 s.
  Frame(20);
  // No thanks follows an offer or an opened box after 2.5 s; the continue button ends a plain
  // fill.
  EXPECT_EQ(Shown(*screen.FindChild("NoThanks")), c.boxOpens || c.offersX2);
  EXPECT_EQ(log.Count("CheckBoxProgress"), 1);
}

// ExactlyFull opens the box although its text reads 98%, so the box does not wait for a full 1.0.
// Overfull has a chance of 100 and still gets no x2 offer, because an opened box takes its place.
// In float, 0.5 + 0.2 is a shade under 0.7 and must still read 70%.
INSTANTIATE_TEST_SUITE_P(
    Wins, GiftBoxFills,
    ::testing::Values(FillCase{"Half", 0, 0.5f, 0, "0%", "50%", false, false, true},
                      FillCase{"HalfAndAFifth", 0.5f, 0.5f + 0.2f, 0, "50%", "70%", false, false,
                               true},
                      FillCase{"Offered", 0.2f, 0.4f, 100, "20%", "40%", false, true, false},
                      FillCase{"ExactlyFull", 0.78f, 0.98f, 0, "78%", "98%", true, false, false},
                      FillCase{"Overfull", 1.0f, 1.2f, 100, "100%", "100%", true, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GiftBoxTest, ASecondIncreaseForAnAdRaisesTheBarAndMovesTheWalkOn) {
  AtGiftBoxState();
  progression.CurrentLevel = 3;
  engine::Object& screen = Show(0.2f, 0.4f, 100);
  Frame(10);
  Tap(Part(screen, "X2"));
  Frame();
  // The raise moves both ends: the old target 0.4 becomes the start and 0.4 + 0.2 the new target,
  // so the bar goes on from where it stood.
  EXPECT_FLOAT_EQ(rewards->PrevGiftBoxProgress, 0.4f);
  EXPECT_FLOAT_EQ(rewards->GiftBoxProgress, 0.6f);
  EXPECT_EQ(AdOffers("increase_chest_progress", true), 1);
  EXPECT_FALSE(Part(screen, "X2").ActiveSelf());
  EXPECT_EQ(Percent(screen), "60%");
  // The text already reads the new value, but the walk waits until the bar has caught up.
  EXPECT_EQ(Runner().GetStateID(), 1);
  Frame(5);  // The bar animates from the old to the raised progress, then the walk goes on.
  EXPECT_FLOAT_EQ(Fill(screen), 0.6f);
  EXPECT_EQ(Runner().GetStateID(), 3) << "no keys: on to the coins";
}

TEST_F(GiftBoxTest, ASecondIncreaseThatFillsTheBoxOpensIt) {
  AtGiftBoxState();
  progression.CurrentLevel = 5;
  engine::Object& screen = Show(0.6f, 0.8f, 100);
  Frame(10);
  Tap(Part(screen, "X2"));
  Frame(6);
  // 0.8 + 0.2 fills the box, so the walk stays at state 1 where the unfilled bar in the test above
  // let it go on.
  EXPECT_FLOAT_EQ(rewards->GiftBoxProgress, 1.0f);
  EXPECT_TRUE(BoxReward(screen).GetObject().ActiveSelf());
  EXPECT_EQ(Runner().GetStateID(), 1) << "the box reward moves the walk on";
}

// Remote values hold once read, so each way on gets a test of its own.
TEST_F(GiftBoxTest, ContinueMovesTheWalkOn) {
  AtGiftBoxState();
  engine::Object& screen = Show(0.2f, 0.4f, 0);
  // Six frames are 0.75 s, after the 0.6 s pause but before the 0.5 s fill is over, so the button
  // takes a tap while the bar still moves.
  Frame(6);
  Tap(Part(screen, "Continue"));
  EXPECT_EQ(Runner().GetStateID(), 3);
}

TEST_F(GiftBoxTest, NoThanksMovesTheWalkOnOnlyOnceItShows) {
  AtGiftBoxState();
  engine::Object& screen = Show(0.2f, 0.4f, 100);
  // The wait runs from the offer, not from the opening. At 20 frames, 2.5 s, the tap has no
  // effect; at 26 frames, 3.25 s, the 0.6 s pause and the 2.5 s wait have both passed.
  Frame(20);
  Tap(*screen.FindChild("NoThanks"));
  EXPECT_EQ(Runner().GetStateID(), 1);
  Frame(6);
  Tap(*screen.FindChild("NoThanks"));
  EXPECT_EQ(Runner().GetStateID(), 3);
}

}  // namespace
}  // namespace rewardstest
