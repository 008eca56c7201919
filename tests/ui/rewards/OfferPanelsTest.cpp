/*
 * Checks the smaller ad offers around a round: multiplied bonus coins, extra balls after a failed
 * round, coins from the overlay and from the next-level screen, and the strip that shows collected
 * keys. A test requests a screen, taps its button and runs a frame, in which the ad's reward is
 * granted; it then reads the wallet, the session or the logged offers. Several checks sit just
 * before and just after a delay, so their frame counts belong together.
 */
#include <gtest/gtest.h>

#include "game/world/GameStateComponents.h"
#include "game/world/StateFactory.h"
#include "ui/rewards/AddCoinsButton.h"
#include "ui/rewards/KeyCollectionPanel.h"
#include "ui/rewards/RewardsFixture.h"

namespace rewardstest {
namespace {

using UICoreECS::BackwardScreens;
using UICoreECS::Layers;
using UICoreECS::MainScreens;
using UICoreECS::RoundCompletedScreens;

class OffersTest : public RewardsWorld {
 protected:
  // The type of the id picks the layer through ScreenLayer, so one helper serves the main,
  // round-end and backward screens.
  template <class Id>
  engine::Object& Show(Id id) {
    Request(id);
    Frame();
    return *ScreenObject(UICoreECS::ScreenLayer<Id>::Value, id);
  }
  // Walks down by child names. A missing step leaves o null for the rest of the path, and the
  // result is null, which Open reads as not open.
  static engine::Button* ButtonAt(engine::Object& screen, std::initializer_list<const char*> path) {
    engine::Object* o = &screen;
    for (const char* name : path) o = o ? o->FindChild(name) : nullptr;
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
  // The group makes the control a non-target too, not only the button.
  static bool Open(engine::Button* button) {
    // Pressable comes first because it turns down a null button before GetObject is called on it.
    return Pressable(button) && engine::GroupState::Of(button->GetObject()).Interactable;
  }
};

TEST_F(OffersTest, BonusCoinsMultiplyForAnAdAndTheWayOnWaitsThreeAndAHalfSeconds) {
  wallets->RoundReward().SetAmount(40);
  engine::Object& screen = Show(RoundCompletedScreens::BonusCoins);
  engine::Button* x5 = ButtonAt(screen, {"Panel", "X5"});
  engine::Button* next = ButtonAt(screen, {"Panel", "Next"});
  EXPECT_TRUE(Open(x5));
  Frame(26);  // 3.375 s.
  EXPECT_FALSE(Open(next));
  Tap(x5->GetObject());
  Frame();
  // The x5 button turns the round's 40 coins into 40 * 5 = 200.
  EXPECT_EQ(wallets->RoundReward().Amount(), 200);
  EXPECT_FALSE(Open(x5)) << "once per showing";
  EXPECT_EQ(AdOffers("bonus_level_additional_coins", true), 1);
  // Counting the frames in Show and after the tap, 30 have run, 3.75 s, so the 3.5 s are over. The
  // ad did not start the wait again.
  Frame(2);
  EXPECT_TRUE(Open(next));
}

TEST_F(OffersTest, ExtraBallsForAnAdResumePlayAndNoThanksWaitsItsTime) {
  // The failed round is set up by hand, so that the reward has a state to leave when play resumes.
  game::StateFactory::CreateState<game::RoundFailedState>(world);
  session.FailedLevelsInRow = 1;
  engine::Object& screen = Show(MainScreens::GetBalls);
  EXPECT_FALSE(Open(ButtonAt(screen, {"NoThanks"})));
  Frame(16);  // 2 s.
  EXPECT_TRUE(Open(ButtonAt(screen, {"NoThanks"})));
  Tap(ButtonAt(screen, {"GetBalls"})->GetObject());
  Frame();
  EXPECT_EQ(session.RemainingBullets, 3);
  EXPECT_EQ(Count<game::RoundFailedState>(), 0);
  EXPECT_EQ(Count<game::GamePlayState>(), 1);
  // The state has changed in the frame of the reward; the gameplay screen is checked after one
  // more.
  Frame();
  EXPECT_TRUE(ScreenObject(Layers::MainLayer, MainScreens::GamePlay)->ActiveInHierarchy());
  EXPECT_EQ(AdOffers("get_health", true), 1);
}

TEST_F(OffersTest, TheCoinsButtonGrantsTheRemoteAmountAndRedrawsTheLabelsAfterTheAd) {
  engine::Object& overlay = Show(BackwardScreens::StatusOverlay);
  auto* button = overlay.GetComponentInChildren<gameui::AddCoinsButton>();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->Amount(), 1000) << "the built-in store_reward";
  EXPECT_EQ(button->GetObject().GetComponentInChildren<engine::Text>()->GetText(), "+1000");
  Tap(button->GetObject());
  Frame();
  EXPECT_EQ(wallets->Player().Amount(), 1000);
  EXPECT_EQ(AdOffers("get_coins_shop", true), 1);
  // Every label redraws 0.2 s after the ad's reward, the ball counter too.
  engine::Object& play = Show(MainScreens::GamePlay);
  // Three frames since the first ad, 0.375 s, let its delayed redraw pass, so the text read next
  // stays put until the second tap.
  Frame(2);
  engine::Text* counter =
      play.FindChild("RemainingBalls")->FindChild("Amount")->GetComponent<engine::Text>();
  const std::string before = counter->GetText();
  Tap(button->GetObject());
  // The count changes without telling the label. After one frame, 0.125 s, the old text is still
  // there; two more pass the 0.2 s and the redraw picks up the 5.
  session.RemainingBullets = 5;
  Frame();
  EXPECT_EQ(counter->GetText(), before);
  Frame(2);
  EXPECT_EQ(counter->GetText(), "5");
}

TEST_F(OffersTest, CoinsForAnAdOnTheNextLevelScreenAskNoAvailability) {
  engine::Object& screen = Show(RoundCompletedScreens::EmptyScreen);
  Tap(*screen.FindChild("CoinsForAd"));
  Frame();
  EXPECT_EQ(wallets->Player().Amount(), 100);
  // The panels above log an offer with its availability; this button grants its 100 coins without
  // such an entry.
  EXPECT_EQ(log.Count("VideoAdAvailable"), 0);
}

TEST_F(OffersTest, TheKeyStripFillsTheNewestKeyAMomentLaterAndFadesAway) {
  engine::Object& play = Show(MainScreens::GamePlay);
  auto* strip = play.GetComponentInChildren<gameui::KeyCollectionPanel>();
  ASSERT_TRUE(strip);
  auto* group = strip->GetComponent<engine::CanvasGroup>();
  auto keys = strip->GetObject().GetComponentsInChildren<engine::Image>();
  ASSERT_EQ(keys.size(), 4u);  // The strip's back and three keys.
  // Image 0 is the strip's back, so key i is image i + 1. A key counts as filled when it carries
  // the key_on sprite.
  auto on = [&](int i) { return keys[i + 1]->Sprite->Key() == "screens/sprites/key_on.json"; };
  // The strip takes counts from 1 to 3; 0, 4 and -1 fall outside and leave the current count at 0.
  for (int ignored : {0, 4, -1}) {
    strip->Show(ignored);
    EXPECT_EQ(strip->CurrentKeys(), 0) << ignored;
  }
  // With two keys the first one, held before, is on at once, and the second fills in after the
  // delay.
  strip->Show(2);
  EXPECT_TRUE(on(0));
  EXPECT_FALSE(on(1));
  Frame(2);
  EXPECT_GT(group->Alpha, 0.99f);
  Frame(6);  // 0.8 s after the show.
  EXPECT_TRUE(on(1));
  EXPECT_FALSE(on(2));
  // Twenty frames in all, 2.5 s, by which time the strip has come and gone.
  Frame(12);
  EXPECT_LT(group->Alpha, 0.01f);
}

}  // namespace
}  // namespace rewardstest
