/*
 * Drives the screen switch system through whole frames and checks what it leaves in the world, in
 * the object tree and in the log. A test adds a request entity with Request, RequestScreen or
 * RequestHide, and nothing is looked up until Frame has run the systems and served it. Screens are
 * then found by layer and id, and their TestPanel counters tell how often each was shown or
 * hidden. ProbeSystem's counters record which update tags were visible during the frame, which the
 * world can no longer tell once the end-of-frame removal has run.
 */
#include "ScreenFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace screentest {
namespace {

using namespace UICoreECS;

// The order inside the group matters: the old ScreenUpdateTag is deleted before ScreenSwitchSystem
// runs, so a tag set by one run survives until the next. UIUpdate is removed in the separate
// end-of-frame group, after the main systems have had a chance to see it.
TEST_F(ScreensWorld, ProviderBuildsTheUICoreGroupAndTheEndOfFrameRemoval) {
  const auto& members = systems.Members();
  ASSERT_EQ(members.size(), 3u);
  auto* group = dynamic_cast<ecs::Systems*>(members[0]);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Name(), "UICore");
  ASSERT_EQ(group->Members().size(), 2u);
  EXPECT_EQ(group->Members()[0]->Name(), "DelHere<ScreenUpdateTag>");
  EXPECT_EQ(group->Members()[1]->Name(), "ScreenSwitchSystem");
  ASSERT_EQ(endFrameGroup->Members().size(), 1u);
  EXPECT_EQ(endFrameGroup->Members()[0]->Name(), "DelHere<UIUpdate>");
  // The probe system's injected background proves _endBack reached the main group (Init
  // would have thrown otherwise).
}

TEST_F(ScreensWorld, FirstRequestCreatesTheScreenAndLaterOnesReuseIt) {
  Request(MainScreens::TTS);
  Frame();
  ASSERT_EQ(screens.Count(), 1);
  ecs::Entity e = ScreenEntity(1, 0);
  UIScreen& screen = world.Get<UIScreen>(e);
  EXPECT_TRUE(screen.Active);
  ASSERT_TRUE(screen.Screen);
  // Kept as a reference so that its address can be compared after the second request, which proves
  // the instance was reused and not replaced by an equal one.
  engine::Object& object = screen.Screen->GetObject();
  EXPECT_EQ(object.Parent(), uiRoot);
  EXPECT_TRUE(object.ActiveSelf());  // Authored inactive; an empty show chain activates it.
  EXPECT_EQ(screen.Screen->ID, 0);
  EXPECT_EQ(screen.Screen->Layer, 1);
  auto* rect = object.GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect->AnchorMin, engine::Vec2(0, 0));
  EXPECT_EQ(rect->AnchorMax, engine::Vec2(1, 1));
  EXPECT_EQ(rect->Pivot, engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(rect->SizeDelta, engine::Vec2(0, 0));
  auto* panel = object.GetComponent<TestPanel>();
  EXPECT_EQ(panel->Entity, e);
  EXPECT_EQ(world.Get<TestPanelView>(e).Panel.Get(), panel);
  EXPECT_EQ(panel->ShownCount, 1);
  EXPECT_EQ(requests.Count(), 0);

  // The tag lasts until the group's next run; UIUpdate only until the frame's end.
  EXPECT_TRUE(world.Has<ScreenUpdateTag>(e));
  // The probe saw one UIUpdate while the frame ran, yet the filter finds none afterwards. Both
  // checks are needed: the first alone would miss a tag that lingers, the second alone would miss
  // one that was never set.
  EXPECT_EQ(ProbeSystem::UIUpdates, 1);
  EXPECT_EQ(ProbeSystem::ScreenUpdates, 1);
  EXPECT_EQ(world.Filter<ecs::Inc<UIUpdate>>().Count(), 0);
  Frame();
  EXPECT_FALSE(world.Has<ScreenUpdateTag>(e));
  EXPECT_EQ(ProbeSystem::UIUpdates, 0);

  // Asking again for the active screen re-runs its show event on the same instance.
  Request(MainScreens::TTS);
  Frame();
  EXPECT_EQ(screens.Count(), 1);
  EXPECT_EQ(&world.Get<UIScreen>(e).Screen->GetObject(), &object);
  EXPECT_EQ(panel->ShownCount, 2);
  EXPECT_EQ(panel->HiddenCount, 0);
  EXPECT_TRUE(world.Has<ScreenUpdateTag>(e));
}

TEST_F(ScreensWorld, EachLayerShowsOneScreenAndHideRequestsAffectOnlyTheirLayer) {
  Request(MainScreens::GamePlay);
  Request(PopUpScreens::RateUs);
  Frame();
  // Two requests for one layer in one frame: served in order, the last one wins.
  Request(MainScreens::TTS);
  // Serving both in order means TTS is shown and then hidden within the same frame, so it ends
  // with one show and one hide. GamePlay, shown in the frame before, gets its hide from the TTS
  // request, and RoundCompleted has had no hide yet.
  Request(MainScreens::RoundCompleted);
  Frame();
  struct Expect {
    MainScreens id;
    bool active;
    int shown, hidden;
  };
  for (const Expect& x :
       {Expect{MainScreens::GamePlay, false, 1, 1}, Expect{MainScreens::TTS, false, 1, 1},
        Expect{MainScreens::RoundCompleted, true, 1, 0}}) {
    SCOPED_TRACE(static_cast<int>(x.id));
    UIScreen* s = Screen(Layers::MainLayer, x.id);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Active, x.active);
    EXPECT_EQ(s->Screen->GetObject().ActiveSelf(), x.active);
    EXPECT_EQ(s->Screen->GetComponent<TestPanel>()->ShownCount, x.shown);
    EXPECT_EQ(s->Screen->GetComponent<TestPanel>()->HiddenCount, x.hidden);
  }
  EXPECT_TRUE(Screen(Layers::PopUps, PopUpScreens::RateUs)->Active);

  RequestHide(world, Layers::MainLayer);
  Frame();
  EXPECT_FALSE(Screen(Layers::MainLayer, MainScreens::RoundCompleted)->Active);
  EXPECT_FALSE(ScreenObject(Layers::MainLayer, MainScreens::RoundCompleted)->ActiveSelf());
  EXPECT_TRUE(Screen(Layers::PopUps, PopUpScreens::RateUs)->Active);
  // Three main screens plus one pop-up; the hidden ones keep their entities and objects so that a
  // later request can reuse them.
  EXPECT_EQ(screens.Count(), 4);  // Hiding never destroys.

  // Hiding an empty layer only signals a refresh.
  RequestHide(world, Layers::TutorialLayer);
  Frame();
  EXPECT_EQ(screens.Count(), 4);
  EXPECT_EQ(ProbeSystem::UIUpdates, 1);
  EXPECT_EQ(requests.Count(), 0);
}

TEST_F(ScreensWorld, HigherLayersDrawInFrontWhateverOrderTheirScreensWereMadeIn) {
  // The pop-up is made first on purpose of the check: if siblings simply followed creation order,
  // it would have the lowest index and be drawn behind both main screens.
  Request(PopUpScreens::RateUs);
  Frame();
  Request(MainScreens::TTS);
  Request(MainScreens::GamePlay);
  Frame();
  const int popUp = ScreenObject(Layers::PopUps, PopUpScreens::RateUs)->SiblingIndex();
  EXPECT_LT(ScreenObject(Layers::MainLayer, MainScreens::TTS)->SiblingIndex(), popUp);
  EXPECT_LT(ScreenObject(Layers::MainLayer, MainScreens::GamePlay)->SiblingIndex(), popUp);
  // Within one layer creation order does hold, so TTS, requested first, stays below GamePlay.
  EXPECT_LT(ScreenObject(Layers::MainLayer, MainScreens::TTS)->SiblingIndex(),
            ScreenObject(Layers::MainLayer, MainScreens::GamePlay)->SiblingIndex());
}

TEST_F(ScreensWorld, RequestForAPairTheCollectionLacksIsLoggedAndDropped) {
  struct Case {
    int layer, id;
    const char* log;
  } cases[] = {
      {4, 9,
       "ScreenSwitchSystem: no screen template for layer 4, id 9 in the screens "
       "collection; request dropped"},
      {7, 0,
       "ScreenSwitchSystem: no screen template for layer 7, id 0 in the screens "
       "collection; request dropped"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the messages of the previous one out of the count.
    engine::LogCapture log;
    RequestScreen(world, c.layer, c.id);
    Frame();
    EXPECT_EQ(log.Count(c.log), 1) << c.layer << "/" << c.id;
    EXPECT_EQ(screens.Count(), 0);
    EXPECT_EQ(requests.Count(), 0);
    // A dropped request still signals a refresh, so UIUpdate does not prove that a screen changed.
    EXPECT_EQ(ProbeSystem::UIUpdates, 1);
  }
  // The request entities are gone too, so a failed request leaves nothing to be retried in the
  // next frame.
  EXPECT_EQ(world.EntityCount(), 0);
}

TEST_F(ScreensWorld, DestroyingAScreenEntityDestroysItsObject) {
  Request(MainScreens::TTS);
  Frame();
  ecs::Entity e = ScreenEntity(1, 0);
  // The reference is copied out because the UIScreen component goes away with its entity. The copy
  // then reads as empty once the object itself has been destroyed.
  engine::Ref<ECSUIScreen> instance = world.Get<UIScreen>(e).Screen;
  ASSERT_TRUE(instance);
  world.DelEntity(e);
  Frame();
  EXPECT_FALSE(instance);
  // A new request builds a fresh screen.
  Request(MainScreens::TTS);
  Frame();
  ASSERT_NE(Screen(Layers::MainLayer, MainScreens::TTS), nullptr);
  EXPECT_TRUE(Screen(Layers::MainLayer, MainScreens::TTS)->Screen);
}

TEST_F(ScreensWorld, ShowScreenButtonRequestsItsTargetOnlyOnceInitialised) {
  // A copy made outside the switch system never had Init.
  auto popup = engine::AssetDatabase::Load<engine::Prefab>("screens/popup.json");
  engine::Object* loose = engine::Instantiate(*popup);
  loose->FindChild("ToMain")->GetComponent<engine::Button>()->OnClick.Invoke();
  // Without Init the click has no world to put a request in, and it must pass without effect.
  EXPECT_EQ(requests.Count(), 0);

  Request(PopUpScreens::RateUs);
  Frame();
  engine::Object* shown = ScreenObject(Layers::PopUps, PopUpScreens::RateUs);
  shown->FindChild("ToMain")->GetComponent<engine::Button>()->OnClick.Invoke();
  ASSERT_EQ(requests.Count(), 1);
  const ShowScreenTag& tag = world.Get<ShowScreenTag>(requests.First());
  // Layer 1 with ID 1 is GamePlay on the main layer, as the next frame confirms. The click merely
  // adds the request; the switch happens when that frame serves it.
  EXPECT_EQ(tag.Layer, 1);
  EXPECT_EQ(tag.ID, 1);
  Frame();
  EXPECT_TRUE(Screen(Layers::MainLayer, MainScreens::GamePlay)->Active);
}

}  // namespace
}  // namespace screentest
