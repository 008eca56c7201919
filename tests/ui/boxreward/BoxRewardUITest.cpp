/*
 * Plays the gift-box reveal on the shipped panel and checks what is on screen during it, after it
 * and after an interruption. Each test first builds the panel with an ads service of its choice,
 * then shows it, lets game time pass in whole frames and hides it or taps the reward button. The
 * generator decides which kind of item is offered, and the helpers read the expected slot and
 * model from it. The last test follows the reward further, from the stored ad action through the
 * signal to the round-end sequence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ads/AdActionStorage.h"
#include "ads/AdActions.h"
#include "ads/AdsTestSupport.h"
#include "ads/NoAdsService.h"
#include "economy/roundend/RoundEndSequenceRunner.h"
#include "economy/roundend/RoundEndSequencesGroup.h"
#include "game/world/SignalComponents.h"
#include "ui/boxreward/BoxRewardUI.h"
#include "ui/shop/ShopFixture.h"

namespace shoptest {
namespace {

// The shipped box-reward panel on a screen entity of its own, as the gift-box screen holds it,
// with the rewarded ads of `ads`.
class BoxRewardPanel : public ShopWorld {
 protected:
  // Must run before anything else uses the panel or the screen entity. A failed ASSERT only leaves
  // this method, not the calling test, so panel can still be null afterwards.
  void Make(std::shared_ptr<ads::IAdsService> ads) {
    project->Bind<ads::IAdsService>(std::move(ads));
    auto prefab = engine::AssetDatabase::Load<engine::Prefab>("screens/box_reward.json");
    ASSERT_TRUE(prefab);
    engine::Object* object = engine::Instantiate(*prefab, &uiRoot->GetTransform());
    ASSERT_TRUE(object);
    panel = object->GetComponent<gameui::BoxRewardUI>();
    screen = world.NewEntity();
    panel->Init(world, screen);
    // After the first launch's two scripted boxes, the box holds a random regular item.
    generator->FirstGiftBoxGranted = generator->SecondGiftBoxGranted = true;
  }
  // The service shares the fixture's storage, so a test can find the granted action there and
  // dispatch it itself.
  void MakeWithNoAds() { Make(std::make_shared<ads::NoAdsService>(storage)); }
  // Seconds of game time, in the fixture's frames of 1/8 s.
  void Wait(float seconds) { Frame(static_cast<int>(std::lround(seconds * 8))); }

  // Follows the generator's current kind, so the answer belongs to the box being offered now and
  // can change with the next one.
  gameui::PreviewSlot* OfferedSlot() const {
    return generator->IsBullet ? preview->BallPreview.Get() : preview->SlingshotPreview.Get();
  }
  const engine::Object* OfferedModel() const {
    if (generator->IsBullet) return generator->BulletReward->View.Get();
    return generator->SlingshotReward->PreviewObject.Get();
  }
  engine::CanvasGroup& GiftGroup() const {
    return *panel->GetObject().FindChild("Gift")->GetComponent<engine::CanvasGroup>();
  }
  // Nothing of a reveal is left: no confetti, no item, no preview drawing.
  void ExpectNothingLeft() const {
    EXPECT_FALSE(panel->GetObject().ActiveSelf());
    EXPECT_FALSE(panel->IsRevealing());
    ASSERT_TRUE(panel->Confetti());
    EXPECT_FALSE(panel->Confetti()->ActiveSelf());
    EXPECT_FALSE(preview->GetObject().ActiveSelf());
    for (gameui::PreviewSlot* slot :
         {preview->BallPreview.Get(), preview->SlingshotPreview.Get()}) {
      EXPECT_FALSE(slot->IsActive());
      EXPECT_EQ(slot->CurrentObject(), nullptr);
      // A grow-in that was cut short would leave the slot at a partial scale, and the next item
      // would start from there.
      EXPECT_EQ(slot->GetTransform().LocalScale(), slot->RestScale());
    }
    EXPECT_FALSE(panel->PreviewIcon()->GetObject().ActiveSelf());
    EXPECT_FALSE(panel->GetRewardButton->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(panel->GetReward->Alpha, 0);
    EXPECT_EQ(panel->GetObject().FindChild("Gift")->GetTransform().LocalScale(), engine::Vec3(1));
  }

  std::shared_ptr<ads::AdActionStorage> storage = std::make_shared<ads::AdActionStorage>(4);
  gameui::BoxRewardUI* panel = nullptr;
  ecs::Entity screen;
};

TEST_F(BoxRewardPanel, TheBoxOpensIntoConfettiAndTheOfferedItemTurningInThePreview) {
  MakeWithNoAds();
  ASSERT_TRUE(panel && preview);
  EXPECT_EQ(world.Get<game::BoxRewardUIView>(screen).View.Get(), panel);
  // Both kinds: the generator alternates between balls and slingshots.
  for (int box = 0; box < 2; ++box) {
    // The second round starts from what Hide left behind, so it also shows that a closed panel can
    // open again in full.
    SCOPED_TRACE(box);
    panel->Show();
    EXPECT_TRUE(panel->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(GiftGroup().Alpha, 1) << "every box starts whole";
    EXPECT_FALSE(panel->PreviewIcon()->GetObject().ActiveSelf());
    EXPECT_TRUE(preview->GetObject().ActiveSelf());
    // One second is 8 frames of 1/8 s, by which time the whole reveal has to be over.
    Wait(1);
    EXPECT_FALSE(panel->IsRevealing());
    EXPECT_FLOAT_EQ(GiftGroup().Alpha, 0);
    EXPECT_TRUE(panel->Confetti()->ActiveSelf());
    EXPECT_EQ(panel->Confetti()->Layer(), preview->GetObject().Layer());
    EXPECT_TRUE(panel->PreviewIcon()->GetObject().ActiveSelf());
    gameui::PreviewSlot* slot = OfferedSlot();
    ASSERT_TRUE(slot->IsActive());
    EXPECT_FALSE(slot->swapShake);
    EXPECT_EQ(slot->GetTransform().LocalScale(), slot->RestScale());
    ASSERT_TRUE(slot->CurrentObject());
    // Compared by name and not by address, so the check also holds when the slot shows its own
    // instance of the model.
    EXPECT_EQ(slot->CurrentObject()->Name(), OfferedModel()->Name());
    EXPECT_TRUE(panel->GetRewardButton->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(panel->GetReward->Alpha, 1);
    EXPECT_TRUE(panel->GetReward->Interactable);
    panel->Hide();
    // Hiding is given 4 frames to finish before the panel is checked for leftovers.
    Wait(0.5f);
    ExpectNothingLeft();
  }
}

// Hidden while the box still grows, while the item appears, or while it grows in.
TEST_F(BoxRewardPanel, HidingDuringTheRevealStopsItAndLeavesNothingBehind) {
  MakeWithNoAds();
  // These times come to 1, 2 and 3 frames, all short of the 8 after which the first test expects
  // the reveal to be done.
  for (float at : {0.125f, 0.25f, 0.375f}) {
    SCOPED_TRACE(at);
    panel->Show();
    Wait(at);
    panel->Hide();
    Wait(1);
    ExpectNothingLeft();
  }
}

// One run of the ad test: the name becomes the test's suffix, and the flag sets whether the
// scripted service has a rewarded ad loaded.
struct AdCase {
  const char* name;
  bool available;
};

class BoxRewardPanelAd : public BoxRewardPanel, public ::testing::WithParamInterface<AdCase> {};

TEST_P(BoxRewardPanelAd, TakingTheItemAsksForTheRewardedAdAndReportsIt) {
  auto scripted = std::make_shared<adstest::ScriptedAdsService>();
  scripted->RewardedLoaded = GetParam().available;
  Make(scripted);
  panel->Show();
  Wait(1);
  Tap(panel->GetRewardButton->GetObject());
  // The cast gives null both for no action at all and for an action of another type, so without an
  // ad the test only demands that no box reward was requested.
  EXPECT_EQ(dynamic_cast<ads::GetBoxReward*>(scripted->LastAction.get()) != nullptr,
            GetParam().available);
  // The availability report is expected exactly once in both cases, with the flag in its text
  // matching the case.
  EXPECT_EQ(log.Count(std::string("Analytics: VideoAdAvailable adType=rewarded "
                                  "adPlacement=get_box_reward available=") +
                      (GetParam().available ? "true" : "false")),
            1);
}

// The generator returns the case name, so the runs end in /Available and /NoAd; gtest needs these
// names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, BoxRewardPanelAd,
                         ::testing::Values(AdCase{"Available", true}, AdCase{"NoAd", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BoxRewardPanel, WithoutAnAdNetworkTheGrantArrivesAndMovesTheRoundEndOn) {
  MakeWithNoAds();
  auto* runner = economy::RoundEndSequenceRunner::InScene();
  auto group = scene->Component<economy::RoundEndSequencesGroup>();
  ASSERT_TRUE(runner && group);
  // Resetting the state and moving once puts the runner into the sequence, so the ID read next is
  // the baseline that the grant has to move past.
  runner->SetTargetWorld(world)
      .SetSequence(group->OnRegularRoundCompleted)
      .ResetStateID()
      .MoveNext();
  const int waitingAt = runner->GetStateID();
  panel->Show();
  Wait(1);
  Tap(panel->GetRewardButton->GetObject());
  ASSERT_FALSE(storage->Empty()) << "the grant waits for the round's dispatcher";
  // Dispatching by hand stands in for the round's dispatcher and turns the stored action into one
  // signal entity in the world.
  storage->DispatchActions(world);
  EXPECT_EQ(Count<game::GetBoxRewardSignal>(), 1);
  // What the grant's processing does once it has given the item.
  panel->OnGetReward();
  // Once the reward is taken the button group no longer accepts input, so the same box cannot be
  // claimed by a second tap.
  EXPECT_FALSE(panel->GetReward->Interactable);
  EXPECT_GT(runner->GetStateID(), waitingAt);
}

}  // namespace
}  // namespace shoptest
